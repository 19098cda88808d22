/*
 * Installs itself as the message handler for its lifetime and then puts the previous one back, so
 * nested recorders must end in reverse order of creation.
 */
#include "Oxal_MessageRecorder.h"

TOxalMessageRecorder::TOxalMessageRecorder()
{
    m_previous = Oxal_SetMessageHandler([this](const TOxalMessageRequest &r) { return answer(r); });
}

TOxalMessageRecorder::~TOxalMessageRecorder()
{
    Oxal_SetMessageHandler(std::move(m_previous));
}

int TOxalMessageRecorder::answer(const TOxalMessageRequest &request)
{
    m_messages.append(request);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return request.escButton > 0 ? request.escButton : 1;
}
