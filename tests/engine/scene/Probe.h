#pragma once

#include "engine/core/CoreTestSupport.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <utility>

namespace engine::scenetest {

using coretest::Journal;

// A component that writes every lifecycle call into a journal as "<name>.<call>" and can run a hook from
// inside a call, so that tests can act at a precise point of a frame.
class Probe : public Component {
public:
    Probe(Journal* journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    std::function<void(Probe&)> OnStartHook;
    std::function<void(Probe&)> OnUpdateHook;
    std::function<void(Probe&)> OnDisableHook;
    std::function<void(Probe&)> OnDestroyHook;
    int Updates = 0;

    const std::string& Name() const { return _name; }
    void Note(const std::string& what) { _journal->push_back(_name + "." + what); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override {
        Note("OnDisable");
        Run(OnDisableHook);
    }
    void Start() override {
        Note("Start");
        Run(OnStartHook);
    }
    void Update() override {
        ++Updates;
        Note("Update");
        Run(OnUpdateHook);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        Run(OnDestroyHook);
    }

private:
    void Run(const std::function<void(Probe&)>& hook) {
        if (hook) {
            hook(*this);
        }
    }

    Journal* _journal;
    std::string _name;
};

} // namespace engine::scenetest
