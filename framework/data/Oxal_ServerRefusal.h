#pragma once

#include <QStringList>

// A refusal of the server as the user sees it: the Greek texts that the
// database's own rules raised, alone in a stop box that fits the screen, and
// behind its "Λεπτομέρειες" button the server's whole text, which also goes
// to the log for whoever looks into the fault. A refusal that carries no
// such text is shown with the framework's text of a failed update.
//
// `serverMessages` are the server's texts, one per refused request or row;
// `technical` is all that the server said, with what was refused.
void OxalDb_ShowServerRefusal(const QStringList &serverMessages, const QString &technical);

// The button of the refusal box that shows the details.
inline constexpr int OxalDb_RefusalDetailsButton = 2;
