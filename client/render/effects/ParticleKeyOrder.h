#pragma once

// The two orders of the particle sort, over records with a float sortKey: equal keys are in neither.
template <class Record>
bool ParticleKeyGreater(const Record& a, const Record& b) {
    return a.sortKey > b.sortKey;
}
template <class Record>
bool ParticleKeyLess(const Record& a, const Record& b) {
    return a.sortKey < b.sortKey;
}
