#pragma once

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QString>

class TOxalDataSet;
struct TOxalTableImage;

// The diary's memory tables and the columns it derives for every row: the
// events (the scheduler's storage), the tasks and the shown handlers.
namespace VellDiary {

inline constexpr int FreeEventType = 981;
inline constexpr int FreeTaskType = 982;
inline constexpr int DefaultTypeColor = 16704459; // 0xFEE3CB
inline constexpr int DoneImage = 7;
inline constexpr int PendingImage = 8;
inline const QString FreeEventsCaption = QStringLiteral("Ανεξάρτητα Συμβάντα");
inline const QString FreeTasksCaption = QStringLiteral("Ανεξάρτητες Εργασίες");

// Fields and indexes; each table is left open and empty.
void MakeEventsTable(TOxalDataSet &events);
void MakeTasksTable(TOxalDataSet &tasks);
void MakeUsersTable(TOxalDataSet &users);

} // namespace VellDiary

// What the diary derives for a row before it is posted, from the cached
// action types: the start and finish, the caption, the label colour, the
// status image and, for events, the scheduler's own event ID.
class TVell_DiaryRowRules
{
public:
    // Reads the action types of the globals form once; a type that is not
    // there sets no caption, colour or image.
    void LoadTypes();
    int FreeEventColor = 16777215;
    // The counter of the scheduler's event IDs, from 1 for the window's life.
    int NewEventID = 0;

    // On the dataset's row being edited or appended.
    void DeriveEvent(TOxalDataSet &events);
    void DeriveTask(TOxalDataSet &tasks);
    // Adds a reply's rows to the table, its columns matched by name (the
    // others dropped, the table's missing ones left null), each with its
    // derived columns. False when a value did not fit its column.
    bool AppendEvents(TOxalDataSet &events, TOxalTableImage &reply);
    bool AppendTasks(TOxalDataSet &tasks, TOxalTableImage &reply);

    struct TTypeLook
    {
        QString caption;
        int color = 0;
    };
    struct TDerived
    {
        QDateTime start;
        QDateTime finish;
        bool hasCaption = false;
        QString caption;
        bool hasColor = false;
        int color = 0;
        bool hasImage = false;
        int image = -1;
    };
    // The rules on one row's values; `forEvents` chooses the free-item
    // caption and whether colour and image are made.
    TDerived Derive(bool forEvents, int categ, const QVariant &date, const QVariant &time, double duration,
                    const QString &ownSubject, const QString &dispStatus) const;

private:
    bool appendRows(TOxalDataSet &table, TOxalTableImage &reply, bool forEvents);
    QHash<int, TTypeLook> m_types;
};
