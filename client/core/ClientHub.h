#pragma once

// The one seam through which a lower layer of the client calls a higher one: the session updating a
// window, a handler showing a box, a model lighting a thruster flame. Each top-level manager of an upper
// layer that lower code reaches has a port here in core: a class whose virtual operations say what the
// lower layers may ask of it. The upper layer derives its manager from the port, and the shell installs
// the managers at start (InstallClientHub). A port nobody installed answers as a client without that
// layer would: no window is there, nothing is shown, nothing starts.
//
//     class WindowsPort : public HubPort<WindowsPort> {
//       public:
//         virtual bool IsWindowShown(std::int32_t id) const { return false; }
//     };
//     WindowsPort::Get().IsWindowShown(id);
template <class Port>
class HubPort {
  public:
    virtual ~HubPort() = default;

    // The installed manager; the port's own "nothing there" answers when none is.
    static Port& Get() { return installed_ ? *installed_ : Nothing(); }
    // Null uninstalls. The installer keeps the manager alive while it is installed.
    static void Install(Port* manager) { installed_ = manager; }

  private:
    static Port& Nothing() {
        static Port nothing;
        return nothing;
    }
    static inline Port* installed_ = nullptr;
};
