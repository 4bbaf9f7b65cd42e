#pragma once

// A manager installed in a port of the client hub for one scope; the manager installed before (the
// program's, as the test programs install them) is put back at its end, so no test leaves a port empty
// for the tests after it.
template <class Port>
class ScopedPort {
  public:
    explicit ScopedPort(Port* manager) : saved_(&Port::Get()) { Port::Install(manager); }
    ~ScopedPort() { Port::Install(saved_); }
    ScopedPort(const ScopedPort&) = delete;
    ScopedPort& operator=(const ScopedPort&) = delete;

  private:
    Port* saved_;
};
