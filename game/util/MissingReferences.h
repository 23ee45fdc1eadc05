#pragma once

#include <string>

namespace tenfold {

// Collects the names of references left unwired, for one readable warning line.
class MissingReferences {
public:
    void Note(bool wired, const char* name) {
        if (wired) {
            return;
        }
        if (!_names.empty()) {
            _names += ", ";
        }
        _names += name;
    }
    bool Any() const { return !_names.empty(); }
    const std::string& Names() const { return _names; }

private:
    std::string _names;
};

} // namespace tenfold
