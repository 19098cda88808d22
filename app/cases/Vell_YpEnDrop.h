#pragma once

#include <Oxal_Types.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDropEvent;
class QMimeData;
class TOxalMailDrop;
class TOxalMailMessage;
class TYpEnF;

// Where a saved message came from, as its action's EN_INT2 keeps it.
enum TVellDDMsgDirection { DDMsgOther = 0, DDMsgReceived = 1, DDMsgSent = 2 };

// The name of a saved message: the folder (ending in a separator), the number
// in seven digits, "_RCVD_", "_SENT_" or "__" by the direction, the day as
// "dd_mm_yy" and ".eml".
QString Vell_DDMsgFileName(const QString &Folder, int Number, int Direction, TDateTime Day);

// Files dragged from the file manager and messages dragged from a mail
// program onto a case's actions window. Each becomes a new related-file
// action of the case in the window's memory (state 1) through the window's
// action record, and reaches the database when the window is stored: a file
// linked where it lies, a message first saved unchanged into the office's
// e-mail folder. The target covers the whole window, the controls that take
// drops of their own included; other drags pass on to them.
class TYpEnDrop : public QObject
{
    Q_OBJECT
public:
    explicit TYpEnDrop(TYpEnF &window);

    // The moment of a drop (its day names saved messages and dates files); the
    // computer's clock unless set.
    void SetClock(std::function<TDateTime()> clock);

    // One drop: its messages when it carries any, otherwise its files in their
    // order until one stops the rest.
    void EMptyDDDrop(const QStringList &Files, const TOxalMailDrop &Mails);
    // 1 go on with the next file, 0 stop.
    int Add_Dragged_File(const QString &FileName);
    void Save_Emails(const TOxalMailDrop &Mails);
    // 1 when the action reached the window, -1 when not (after the message).
    int Add_Dragged_Message(const TOxalMailMessage &Message, const QString &FileName, int Direction);
    // The first of Count new numbers for saved messages, -1 (after the
    // message) when the server gave none.
    int Vell_Get_NewDDMsgID(int Count);

    // The files of the drop being handled.
    QStringList DDFiles;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeDrop(QDropEvent &event);
    bool prepareNewAction(int EnCateg);
    int askDirection(const QString &Folder);
    void saveEmail(const TOxalMailMessage &Message, int Index, const QString &FileName, int Direction);
    QString emailFolder() const;

    TYpEnF &m_window;
    std::function<TDateTime()> m_clock;
};
