/*
 * Hands a recorder to each control it creates as the target, so that a test can work the control
 * and then read back the calls the target received.
 */
#pragma once
// Controls made by kind for the tests, with an owner that records what they
// report.

#include "control_factory.h"
#include "notification_target.h"

#include <QWidget>
#include <utility>
#include <vector>

namespace kv::test {

struct ControlRecorder : NotificationTarget {
    std::vector<int> commands;
    std::vector<std::pair<int, int>> notifications;
    struct Scroll {
        int id;
        bool vertical;
        int command;
        int position;
    };
    // Calls keep their order within a list but not between the three lists, and nothing here
    // empties them between two steps of a test.
    std::vector<Scroll> scrolls;
    void command(int id) override { commands.push_back(id); }
    void control(int id, int code) override { notifications.emplace_back(id, code); }
    void scroll(int id, bool vertical, int command, int position) override {
        scrolls.push_back({id, vertical, command, position});
    }
};

inline QWidget* MakeControl(QWidget* parent, ControlRecorder* target, ControlKind kind, int id,
                            const char* text = "", bool groupStart = false) {
    ControlSpec spec;
    spec.kind = kind;
    spec.id = id;
    spec.text = QString::fromUtf8(text);
    spec.groupStart = groupStart;
    // The same 2 rows and 3 columns go in whatever the kind.
    spec.rows = 2;
    spec.columns = 3;
    return CreateControl(spec, parent, target);
}

} // namespace kv::test
