// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A UiPort that answers from scripts and records what it was asked.
#include <deque>
#include <string>
#include <vector>

#include "base/string_table.h"
#include "base/ui_port.h"
#include "base/text_codec.h"

namespace wayloom::test {

class ScriptedUi : public UiPort {
public:
    // One message-box call: its text converted to UTF-8, with the icon and buttons requested.
    struct Shown {
        std::string text;  // UTF-8
        MessageIcon icon;
        MessageButtons buttons;
    };

    // Each answer queue is consumed from the front, one answer per question, and falls back to its
    // default once empty.
    std::deque<MessageAnswer> messageAnswers;  // empty: the default button
    std::deque<DuplicateAnswer> duplicateAnswers;  // empty: "Guardar Todo"
    std::deque<SameFileAnswer> sameFileAnswers;  // empty: "Cancelar"
    // -1 means Escape is never reported.
    int escapeAfterPumps = -1;  // pumpMessages(true) reports Escape on this call (0 the first)

    std::vector<Shown> messages;
    std::vector<std::string> duplicateQuestions;
    std::vector<std::string> sameFileQuestions;
    std::vector<std::string> progressTexts;
    std::vector<std::string> statusTexts;
    // The begin and end counts are kept separately, so a test can check that every beginProgress
    // is matched by an endProgress.
    int progressBegun = 0;  // beginProgress and endProgress calls
    int progressEnded = 0;
    std::vector<std::string> notes;

    // The message is recorded before the answer is taken, so messages is filled even when the
    // script has no answers left.
    MessageAnswer showMessage(std::u16string_view text, MessageIcon icon, MessageButtons buttons,
                              MessageAnswer defaultButton) override {
        messages.push_back({ToUtf8(text), icon, buttons});
        return Next(messageAnswers, defaultButton);
    }
    DuplicateAnswer askDuplicateName(std::u16string_view name) override {
        duplicateQuestions.push_back(ToUtf8(name));
        return Next(duplicateAnswers, DuplicateAnswer::KeepAll);
    }
    SameFileAnswer askSameFile(std::u16string_view fileName) override {
        sameFileQuestions.push_back(ToUtf8(fileName));
        return Next(sameFileAnswers, SameFileAnswer::Cancel);
    }
    void beginProgress() override { ++progressBegun; }
    void endProgress() override { ++progressEnded; }
    void showProgress(std::u16string_view text, int) override { progressTexts.push_back(ToUtf8(text)); }
    void showStatus(std::u16string_view text) override { statusTexts.push_back(ToUtf8(text)); }
    void showNote(std::u16string_view text) override { notes.push_back(ToUtf8(text)); }
    // Escape on the pumpMessages(true) call `pumps` from now (0 the next).
    void escapeAfter(int pumps) {
        escapeAfterPumps = pumps;
        pumps_ = 0;
    }
    // The counter advances only on calls that allow Escape while an escape is armed, so Escape is
    // reported once. With escapeAfter(1), the first such call returns false and the second returns
    // true. After that, the counter has passed the target, so later calls return false.
    bool pumpMessages(bool allowEscape) override { return allowEscape && escapeAfterPumps >= 0 && pumps_++ == escapeAfterPumps; }

private:
    template <typename T>
    static T Next(std::deque<T>& queue, T otherwise) {
        // An empty queue gives the caller's default, so scripts need to list only the answers that
        // differ from it.
        if (queue.empty()) return otherwise;
        T answer = queue.front();
        queue.pop_front();
        return answer;
    }
    int pumps_ = 0;
};

}  // namespace wayloom::test
