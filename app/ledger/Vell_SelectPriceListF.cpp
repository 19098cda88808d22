/*
 * Shows the cached price lists in a modal window and returns the chosen ID as the modal result.
 * Vell_PickPriceList creates the window, has Prepare fill and size it, and waits in ShowModal. The
 * button, a double-click, Enter and Escape end in Choose, which stores the answer in Chosen and
 * closes; FormClose then copies it to ModalResult. Chosen starts as Cancelled, so closing the
 * window in another way counts as no choice.
 */
#include "Vell_SelectPriceListF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <VellGlobals.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString pickerDefaultCaption = u"Επιλογή Τιμοκαταλόγου"_s;
const QString pickerNote =
    u"Αν θέλετε να μηδενίσετε την ανάθεση  τιμοκαταλόγου κάντε κλικ στο εικονίδιο δεξιά..."_s;
constexpr int pickerMaximumHeight = 500;
constexpr int pickerDefaultWidth = 360;

// Draws the whole entry itself without calling the base's paint, so the style's own selection and
// focus marks do not appear over these colours.
class TPriceListEntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVell_PriceListEntryLook look =
            Vell_PriceListEntryLook(index.row(), option.state.testFlag(QStyle::State_Selected));
        // The view paints its entries with one painter, so the font and pen are put back for the
        // next entry.
        painter->save();
        painter->fillRect(option.rect, look.background);
        QFont font = option.font;
        font.setBold(look.bold);
        painter->setFont(font);
        painter->setPen(look.text);
        painter->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

TOxalDataSet *cachedPriceLists()
{
    // Gives null when there is no application info, when the globals form is of another type or
    // when the table is not open; Prepare then shows an empty list.
    auto *globals = Appl_Info ? qobject_cast<TVellGlobF *>(Appl_Info->Appl_GlobalsForm) : nullptr;
    return globals && globals->PriceListsT->isActive() ? globals->PriceListsT : nullptr;
}

} // namespace

TVell_PriceListEntryLook Vell_PriceListEntryLook(int row, bool selected)
{
    if (selected)
        return {Qt::red, Qt::yellow, true};
    // The stripes go by position and not by ID: row 0 is yellow, row 1 grey, row 2 yellow again.
    return {row % 2 == 0 ? QColor(Qt::yellow) : QColor(192, 192, 192), QColor(128, 0, 0), false};
}

QString Vell_PriceListEntryText(int id, const QString &name)
{
    // An ID of 7 gives "<   7> " before the name, while 12345 is wider than the field and stays
    // whole. The name goes in last, so a "%1" inside it is left alone.
    return u"<%1> %2"_s.arg(id, 4).arg(name);
}

TZephSelectPriceListF::TZephSelectPriceListF(QWidget *parent)
    : TOxalFormF(parent)
    , ListBox(new QListWidget(this))
    , NoListB(new QToolButton(this))
{
    IniSection = u"SEL_PRICELIST"_s;
    auto *note = new QLabel(pickerNote, this);
    note->setObjectName(u"NoteL"_s);
    note->setWordWrap(true);
    NoListB->setObjectName(u"NoListB"_s);
    NoListB->setText(u"Μ.Ο."_s);
    NoListB->setToolTip(u"Επιλέγεται το Μ.Ο. (Μη Ορισθέν)"_s);
    ListBox->setObjectName(u"ListBox"_s);
    ListBox->setItemDelegate(new TPriceListEntryDelegate(ListBox));
    auto *top = new QHBoxLayout;
    top->addWidget(note, 1);
    top->addWidget(NoListB);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(ListBox, 1);
    connect(NoListB, &QToolButton::clicked, this, [this] { Choose(0); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &TZephSelectPriceListF::ChooseSelected);
    resize(pickerDefaultWidth, MinimumHeight);
}

TZephSelectPriceListF::~TZephSelectPriceListF() = default;

void TZephSelectPriceListF::Prepare(const QString &caption, int previous)
{
    SetBasCaption(caption.isEmpty() ? pickerDefaultCaption : caption);
    ListBox->clear();
    if (TOxalDataSet *lists = cachedPriceLists()) {
        const int idField = lists->fieldIndex(u"PRILI_ID"_s);
        const int nameField = lists->fieldIndex(u"PRILI_DESCR"_s);
        for (int row = 0; row < lists->recordCount(); ++row) {
            const int id = lists->valueAt(row, idField).toInt();
            auto *item = new QListWidgetItem(Vell_PriceListEntryText(id, lists->stringAt(row, nameField)), ListBox);
            // The ID is kept beside the text, so the answer does not have to be parsed out of the
            // caption.
            item->setData(Qt::UserRole, id);
            // A previous list that is no longer in the cache leaves nothing selected.
            if (previous > 0 && id == previous)
                ListBox->setCurrentItem(item);
        }
    }
    ReadSize_FromIni();
    // The row height hint is -1 for an empty list, hence the lower limit of 1.
    const int rows = ListBox->count() * qMax(1, ListBox->sizeHintForRow(0)) + 2 * ListBox->frameWidth();
    // Changes the height by what the rows need beyond the list's present height: with a window of
    // 300, a list of 230 and 20 rows of 17 plus 2 for the frame, 300 - 230 + 342 gives 412. A
    // larger saved height wins, but the result stays within 135 to 500. This has to follow
    // ReadSize_FromIni, whose height it starts from.
    const int wanted = height() - ListBox->height() + rows;
    resize(width(), qBound(MinimumHeight, qMax(height(), wanted), pickerMaximumHeight));
    ListBox->setFocus();
}

void TZephSelectPriceListF::Choose(int answer)
{
    // Stored before closing, because FormClose reads it.
    Chosen = answer;
    CloseWindow();
}

int TZephSelectPriceListF::SelectedRow() const
{
    const QList<QListWidgetItem *> selected = ListBox->selectedItems();
    return selected.isEmpty() ? -1 : ListBox->row(selected.first());
}

void TZephSelectPriceListF::ChooseSelected()
{
    const int row = SelectedRow();
    // With nothing selected, Enter closes the picker as cancelled and does not keep it open.
    Choose(row < 0 ? Cancelled : ListBox->item(row)->data(Qt::UserRole).toInt());
}

void TZephSelectPriceListF::wrapSelection(int step)
{
    const int count = ListBox->count();
    if (count == 0)
        return;
    const int row = SelectedRow();
    // Adding count keeps the remainder from going negative: with 5 rows, up from row 0 gives (0 -
    // 1 + 5) % 5 = 4, and down from row 4 gives 0. Without a selection either arrow goes to the
    // first row.
    ListBox->setCurrentRow(row < 0 ? 0 : (row + step + count) % count);
}

bool TZephSelectPriceListF::FormKeyDown(QKeyEvent *event)
{
    // Keys with Ctrl, Shift or Alt go to the base. The keypad flag is let through, since the
    // keypad's Enter carries it.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return TOxalFormF::FormKeyDown(event);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ChooseSelected();
        return true;
    case Qt::Key_Escape:
        Choose(Cancelled);
        return true;
    case Qt::Key_Up:
        wrapSelection(-1);
        return true;
    case Qt::Key_Down:
        wrapSelection(1);
        return true;
    default:
        return TOxalFormF::FormKeyDown(event);
    }
}

void TZephSelectPriceListF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // The result is set before the base's close handling runs.
    ModalResult = Chosen;
    TOxalFormF::FormClose(Action);
}

int Vell_PickPriceList(const QPoint &at, int previous, const QString &caption)
{
    auto *picker = TOxalFormF::CreateSDI<TZephSelectPriceListF>(TZephSelectPriceListF::WindowKind, 0, false);
    if (!picker)
        return TZephSelectPriceListF::Cancelled;
    picker->Prepare(caption, previous);
    // Moved after Prepare, so the caller's point has the last word on the position.
    picker->move(at);
    return picker->ShowModal();
}
