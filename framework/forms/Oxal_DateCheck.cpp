/*
 * Checks typed dates before a window uses them, and sends the user back to the edit that cannot be
 * read. The checks ask the edits for a fresh reading of their text through ReadDate or, for a
 * range, UnreadableEdit. Every refusal goes through Oxal_RefuseDate, which shows the message and
 * then calls Oxal_FocusDate.
 */
#include "Oxal_DateCheck.h"

#include "Oxal_DateEdit.h"
#include "Oxal_DateFromTo.h"
#include "Oxal_DateTime.h"
#include "Oxal_MessageHook.h"

#include <QStackedWidget>
#include <QTabWidget>

using namespace Qt::StringLiterals;

const QString Oxal_UnreadableDateText = u"Μη αποδεκτή ημερομηνία"_s;
const QString Oxal_NoDateText = u"Μη Ορισθείσα Ημερομηνία"_s;

namespace {

// An edit hidden only because its page of a stack is not the current one
// still carries what the user typed there; any other hidden edit does not
// take part in what the window stores.
bool typedIntoWithin(const TOxalDateEditCore *edit, const QWidget *window)
{
    if (!edit->isEnabled() || edit->isReadOnly())
        return false;
    // isHidden tells only of a widget's own hiding, so each parent up to the window is asked as
    // well.
    for (const QWidget *widget = edit; widget && widget != window; widget = widget->parentWidget())
        if (widget->isHidden() && !qobject_cast<const QStackedWidget *>(widget->parentWidget()))
            return false;
    return true;
}

// Only a tab's page: a wizard's page is reached through its own steps,
// which a jump would bypass.
void bringPageForward(QWidget *edit)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, hence the two parent steps. The walk
    // goes on to the top, so nested tabs all come forward.
    for (QWidget *widget = edit; widget; widget = widget->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(widget->parentWidget());
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(widget);
    }
}

} // namespace

QDate Oxal_TypedDate(TOxalDateEditCore *edit)
{
    TDateTime date = 0;
    return edit->ReadDate(date) == TDateReading::Read ? Oxal_ToQDate(date) : QDate();
}

void Oxal_FocusDate(TOxalDateEditCore *edit)
{
    // The page comes first, because a widget on a hidden page cannot take the focus.
    bringPageForward(edit);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void Oxal_RefuseDate(TOxalDateEditCore *edit, const QString &message, int kind)
{
    OxalMessageDlg(message, kind, {Oxal_MsgOKCaption()}, 1);
    Oxal_FocusDate(edit);
}

bool Oxal_TakeDate(TOxalDateEditCore *edit, TDateTime &date, const QString &emptyText, const QString &unreadableText)
{
    // Read into a local, so a refusal leaves the caller's date as it was.
    TDateTime read = 0;
    switch (edit->ReadDate(read)) {
    case TDateReading::Unreadable:
        Oxal_RefuseDate(edit, unreadableText);
        return false;
    case TDateReading::Empty:
        if (!emptyText.isEmpty()) {
            Oxal_RefuseDate(edit, emptyText);
            return false;
        }
        break;
    case TDateReading::Read:
        break;
    }
    date = read;
    return true;
}

bool Oxal_RangeReadable(TOxalDateFromTo *range)
{
    TOxalDateEdit *unreadable = range->UnreadableEdit();
    if (unreadable)
        Oxal_RefuseDate(unreadable, Oxal_UnreadableDateText);
    return !unreadable;
}

bool Oxal_TypedDatesReadable(QWidget *window)
{
    TOxalDateEditCore *unreadable = nullptr;
    for (TOxalDateEditCore *edit : window->findChildren<TOxalDateEditCore *>()) {
        TDateTime date = 0;
        // Only the first unreadable edit is kept, so the user gets one message at a time. First
        // means the order of the object tree, not the position on the screen.
        if (typedIntoWithin(edit, window) && edit->ReadDate(date) == TDateReading::Unreadable && !unreadable)
            unreadable = edit;
    }
    if (!unreadable)
        return true;
    Oxal_RefuseDate(unreadable, Oxal_UnreadableDateText);
    return false;
}
