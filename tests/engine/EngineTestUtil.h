// Shared helpers of the engine tests: a recorder of lifecycle calls.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace koikoi::engine::test {

using Journal = std::vector<std::string>;

// Writes "<name>.<callback>" to a journal for every lifecycle call.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Log(const std::string& what) { _journal.push_back(_name + "." + what); }

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }

private:
    Journal& _journal;
    std::string _name;
};

}  // namespace koikoi::engine::test
