#pragma once

#include "Oxal_MessageHook.h"

#include <QList>

// Stand-in for the message box in tests: records every request and answers
// with scripted button numbers (then with the Esc button, or 1).
class TOxalMessageRecorder
{
public:
    TOxalMessageRecorder();
    ~TOxalMessageRecorder();
    TOxalMessageRecorder(const TOxalMessageRecorder &) = delete;
    TOxalMessageRecorder &operator=(const TOxalMessageRecorder &) = delete;

    void queueAnswer(int button) { m_answers.append(button); }
    const QList<TOxalMessageRequest> &messages() const { return m_messages; }
    const TOxalMessageRequest &last() const { return m_messages.constLast(); }
    int count() const { return int(m_messages.size()); }
    void clear() { m_messages.clear(); }

private:
    int answer(const TOxalMessageRequest &request);

    QList<TOxalMessageRequest> m_messages;
    QList<int> m_answers;
    TOxalMessageHandler m_previous;
};
