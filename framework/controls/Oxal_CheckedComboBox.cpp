/*
 * Lets the user tick any subset of captioned items in a drop-down list and shows the ticked
 * captions, joined by commas, in a read-only edit. A click in the list and a call from code both
 * go through updateSelection, which works out the new text and count, and then through
 * setShownText and OnChange. The list holds the check marks, while the edit's text is the sole
 * record of the order in which items were checked. The checked count tells whether that text is a
 * real selection or the all or none text, so it has to be right before the text is read or
 * written. Commands on many items set the marks silently, then renew count and text themselves and
 * report one change.
 */
#include "Oxal_CheckedComboBox.h"

#include "Oxal_BitBtn.h"
#include "Oxal_CheckedComboDrop.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_Edit.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_Menus.h"
#include "Oxal_PlainMessage.h"
#include "Oxal_StdCtrls.h"

#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

constexpr int checkedComboButtonWidth = 16;
constexpr int checkedComboDesignedWidth = 121;

// A dotted line over a downward triangle: a list that drops down.
QPixmap checkedComboGlyph()
{
    QPixmap glyph(13, 13);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    for (int x = 1; x < 13; x += 2)
        painter.drawPoint(x, 2);
    // Rows of 7, 5, 3 and 1 pixels: row 0 runs from x 3 to 9, row 3 is the single point at x 6.
    for (int row = 0; row < 4; ++row)
        painter.drawLine(3 + row, 6 + row, 9 - row, 6 + row);
    return glyph;
}

// Splitting an empty string gives one empty element, not none; without the test the first checked
// caption would come out with a comma before it.
QStringList checkedComboElements(const QString &selection)
{
    return selection.isEmpty() ? QStringList() : selection.split(u',');
}

} // namespace

TOxalCheckedComboBox::TOxalCheckedComboBox(QWidget *parent)
    : QFrame(parent),
      All_Descr(Oxal_Texts.dateControls.allBracketed),
      m_edit(new TOxalEdit(this)),
      m_button(new TOxalBitBtn(this)),
      m_drop(new TOxalCheckedComboDrop(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Plain);
    m_edit->setReadOnly(true);
    m_edit->setFrame(false);
    // The combo, not the edit, decides the edit's colours.
    m_edit->SetFocusColor(clNone);
    m_edit->installEventFilter(this);
    // Focus given to the combo lands in the edit, where the event filter sees it. The button takes
    // no focus, so a click on it does not by itself pull the focus out of the edit.
    setFocusProxy(m_edit);
    m_button->SetGlyph(checkedComboGlyph());
    m_button->SetLayout(TOxalBitBtn::blGlyphRight);
    m_button->SetRoundPixels(0);
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QPushButton::clicked, this, &TOxalCheckedComboBox::buttonClicked);
    connect(m_drop, &TOxalCheckedComboDrop::ItemClicked, this, &TOxalCheckedComboBox::clickedInList);
    connect(m_drop, &TOxalCheckedComboDrop::Closed, this, &TOxalCheckedComboBox::dropDownClosed);
    connect(m_drop->SelectAllItem(), &QAction::triggered, this, &TOxalCheckedComboBox::SetCheckedAll);
    connect(m_drop->DeSelectAllItem(), &QAction::triggered, this, &TOxalCheckedComboBox::SetUnCheckedAll);
    connect(m_drop->SelectBetwItem(), &QAction::triggered, this, &TOxalCheckedComboBox::SetCheckedBetween);
    resize(checkedComboDesignedWidth, 24);
    adjustLayout();
}

TOxalCheckedComboBox::~TOxalCheckedComboBox() = default;

// Both lists are read by the same index, so every caption needs an ID at its own position.
void TOxalCheckedComboBox::SetItems(const QStringList &captions, const QList<int> &ids)
{
    m_captions = captions;
    m_ids = ids;
    itemsChanged();
}

// Each call refills the whole list and drops the present choice, so add the items first and check
// them afterwards; SetItems fills the list in one go.
void TOxalCheckedComboBox::AddItem(const QString &caption, int id)
{
    m_captions.append(caption);
    m_ids.append(id);
    itemsChanged();
}

// Sorting rewrites the stored items themselves, so switching it off later keeps the sorted order.
void TOxalCheckedComboBox::SetSorted(bool value)
{
    m_sorted = value;
    itemsChanged();
}

// Sorts positions instead of captions, so that each ID moves along with its caption: "b" with 1
// and "A" with 2 give the order 1, 0 and so "A" with 2, "b" with 1. Captions that differ only in
// case count as equal and keep their order.
void TOxalCheckedComboBox::sortItems()
{
    QList<int> order(m_captions.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_captions.at(a).compare(m_captions.at(b), Qt::CaseInsensitive) < 0;
    });
    QStringList captions;
    QList<int> ids;
    for (const int i : order) {
        captions.append(m_captions.at(i));
        ids.append(m_ids.at(i));
    }
    m_captions = captions;
    m_ids = ids;
}

void TOxalCheckedComboBox::itemsChanged()
{
    if (m_sorted)
        sortItems();
    TOxalCheckListBox *list = m_drop->List();
    const QSignalBlocker quiet(list);
    list->clear();
    for (int i = 0; i < ItemCount(); ++i)
        list->AddItem(m_captions.at(i), m_ids.at(i));
    m_edit->clear();
    m_checkedCount = 0;
}

void TOxalCheckedComboBox::SetColumns(int value)
{
    m_columns = value;
    m_drop->SetColumns(value);
}

void TOxalCheckedComboBox::SetDropDownLines(int value)
{
    if (value >= 3 && value <= 40)
        m_dropDownLines = value;
}

void TOxalCheckedComboBox::SetFocusColor(TColor value)
{
    m_focusColor = value;
    m_edit->SetColor(value);
}

void TOxalCheckedComboBox::SetNotFocusColor(TColor value)
{
    m_notFocusColor = value;
    m_edit->SetColor(value);
}

void TOxalCheckedComboBox::Set_Ctl3D(bool value)
{
    m_ctl3D = value;
    setFrameShadow(value ? QFrame::Sunken : QFrame::Plain);
    m_edit->setFrame(value);
}

QString TOxalCheckedComboBox::GetDisplaytext() const
{
    return m_edit->text();
}

// The quoted styles work on the shown text: A,B becomes 'A','B', and the all text is quoted like a
// caption. The integer style reads the list's marks instead, so it gives every ID even when the
// edit shows the all text.
QString TOxalCheckedComboBox::GetText() const
{
    const QString shown = GetDisplaytext();
    switch (m_quoteStyle) {
    case qsInt:
        return checkedIDs();
    case qsSingle:
    case qsDouble: {
        if (shown.isEmpty())
            return QString();
        const QString quote = m_quoteStyle == qsSingle ? u"'"_s : u"\""_s;
        return quote + QString(shown).replace(u","_s, quote + u',' + quote) + quote;
    }
    case qsNone:
        break;
    }
    return shown;
}

QList<int> TOxalCheckedComboBox::checkedIndexes() const
{
    QList<int> indexes;
    for (int i = 0; i < ItemCount(); ++i)
        if (IsChecked(i))
            indexes.append(i);
    return indexes;
}

QString TOxalCheckedComboBox::checkedIDs() const
{
    QStringList ids;
    for (const int i : checkedIndexes())
        ids.append(QString::number(m_ids.at(i)));
    return ids.join(u',');
}

QString TOxalCheckedComboBox::GetChecked_IDStr() const
{
    return ItemCount() != m_checkedCount ? checkedIDs() : QString();
}

QString TOxalCheckedComboBox::GetChecked_IDStr_Plus() const
{
    return checkedIDs();
}

// Starts from nothing checked. With "3, 7,3" the spaces go first, the second 3 finds its item
// already checked, and an ID that no item has is passed over. Where items share an ID, the first
// one is checked. OnChange comes once for the unchecking and again for each item checked.
void TOxalCheckedComboBox::SetChecked_ByIDStr(const QString &S)
{
    SetUnCheckedAll();
    const QString compact = QString(S).remove(u' ');
    for (const QString &piece : compact.split(u',', Qt::SkipEmptyParts)) {
        // Caught inside the loop, so that one bad piece does not end the reading of those after
        // it.
        try {
            const int index = int(m_ids.indexOf(Oxal_StrToInt(piece)));
            if (index >= 0)
                SetChecked(index, true);
        } catch (const EOxalConvertError &error) {
            Oxal_ShowPlainMessage(u"TOxalCheckedComboBox.SetChecked_ByIDStr: "_s + error.message());
        }
    }
}

// Adds the IDs rather than joining their bits, so the sum is a mask for SetChecked_ByInteger only
// while no two checked IDs share a bit: 1 and 4 give 5, but 1 and 3 give 4.
int TOxalCheckedComboBox::GetChecked_Value() const
{
    int sum = 0;
    for (const int i : checkedIndexes())
        sum += m_ids.at(i);
    return sum;
}

void TOxalCheckedComboBox::SetChecked_ByInteger(int Mask)
{
    for (int i = 0; i < ItemCount(); ++i) {
        const int id = m_ids.at(i);
        // With mask 5, the IDs 1 and 4 are checked; 6 is not, as only its bit 4 is in the mask. An
        // ID of 0 would match any mask, hence the separate test.
        SetChecked(i, id != 0 && (id & Mask) == id);
    }
}

// The edit's text is a usable selection only when some but not all items are checked; otherwise it
// holds the none or all text, and the selection is rebuilt from the count. With A, B and C all
// checked, unchecking B starts from A,B,C and leaves A,C with a count of 2. The count changes only
// when the result is true.
bool TOxalCheckedComboBox::updateSelection(int index, bool checked, QString &selection)
{
    if (m_checkedCount == 0)
        selection.clear();
    else if (m_checkedCount == ItemCount())
        selection = m_captions.join(u',');
    else
        selection = m_edit->text();
    QStringList elements = checkedComboElements(selection);
    const QString &caption = m_captions.at(index);
    if (checked) {
        if (elements.contains(caption))
            return false;
        // The 1 is the comma before the new caption, counted even for the first one; the joined
        // text stays below MaxSelectedLength.
        if (selection.size() + caption.size() + 1 >= MaxSelectedLength) {
            Oxal_ShowPlainMessage(u"There is no room for Selected"_s);
            return false;
        }
        elements.append(caption);
        ++m_checkedCount;
    } else {
        if (!elements.removeOne(caption))
            return false;
        --m_checkedCount;
    }
    selection = elements.join(u',');
    return true;
}

// Goes by the checked count, so callers update that first; the selection passed in is used only
// for a partial choice.
void TOxalCheckedComboBox::setShownText(const QString &selection)
{
    if (m_checkedCount == ItemCount())
        m_edit->setText(All_Descr);
    else if (m_checkedCount > 0)
        m_edit->setText(selection);
    else
        m_edit->setText(None_Descr);
}

// The list's signals are blocked, so a mark set from code is not taken for a click. The count and
// the shown text are left to the caller.
void TOxalCheckedComboBox::setCheckMark(int index, bool checked)
{
    const QSignalBlocker quiet(m_drop->List());
    m_drop->List()->SetChecked(index, checked);
}

// The list already shows the new mark, whether or not the selection took it.
void TOxalCheckedComboBox::clickedInList(int index)
{
    QString selection;
    updateSelection(index, IsChecked(index), selection);
    setShownText(selection);
    Q_EMIT OnChange();
}

void TOxalCheckedComboBox::SetChecked(int Index, bool Checked)
{
    if (Index < 0 || Index >= ItemCount() || GetChecked(Index) == Checked)
        return;
    QString selection;
    if (!updateSelection(Index, Checked, selection))
        return;
    // The mark follows only after the selection took the item, so a refusal for lack of room
    // leaves the list as it was.
    setCheckMark(Index, Checked);
    setShownText(selection);
    Q_EMIT OnChange();
}

bool TOxalCheckedComboBox::GetChecked(int Index) const
{
    return Index >= 0 && Index < ItemCount() && IsChecked(Index);
}

bool TOxalCheckedComboBox::IsChecked(int Index) const
{
    return m_drop->List()->Checked(Index);
}

void TOxalCheckedComboBox::SetCheckedAll()
{
    for (int i = 0; i < ItemCount(); ++i)
        setCheckMark(i, true);
    m_checkedCount = ItemCount();
    m_edit->setText(All_Descr);
    update();
    Q_EMIT OnChange();
}

void TOxalCheckedComboBox::SetUnCheckedAll()
{
    m_checkedCount = 0;
    for (int i = 0; i < ItemCount(); ++i)
        setCheckMark(i, false);
    m_edit->setText(None_Descr);
    Q_EMIT OnChange();
}

// With items 1 and 4 checked, 2 and 3 are added; with fewer than two checked, no mark changes. The
// text is rebuilt either way, so the order of checking gives way to list order.
void TOxalCheckedComboBox::SetCheckedBetween()
{
    const QList<int> checked = checkedIndexes();
    if (checked.size() >= 2) {
        for (int i = checked.first() + 1; i < checked.last(); ++i)
            setCheckMark(i, true);
    }
    showByListOrder();
    update();
    Q_EMIT OnChange();
}

// The checked count afresh, and the selection list in list order.
void TOxalCheckedComboBox::showByListOrder()
{
    QStringList captions;
    for (const int i : checkedIndexes())
        captions.append(m_captions.at(i));
    m_checkedCount = int(captions.size());
    setShownText(captions.join(u','));
}

QString TOxalCheckedComboBox::GetHintText() const
{
    QStringList captions;
    for (const int i : checkedIndexes())
        captions.append(m_captions.at(i));
    return captions.join(u'\r');
}

void TOxalCheckedComboBox::Close_IfIsOpen()
{
    if (IsDropDownOpened())
        m_drop->close();
}

bool TOxalCheckedComboBox::IsDropDownOpened() const
{
    return m_drop->isVisible();
}

void TOxalCheckedComboBox::Clear()
{
    m_captions.clear();
    m_ids.clear();
    itemsChanged();
}

QWidget *TOxalCheckedComboBox::DropDown() const { return m_drop; }
TOxalCheckListBox *TOxalCheckedComboBox::ListBox() const { return m_drop->List(); }

QList<TOxalMenuItem *> TOxalCheckedComboBox::MenuItems() const
{
    return {m_drop->SelectAllItem(), m_drop->DeSelectAllItem(), m_drop->SelectBetwItem()};
}

int TOxalCheckedComboBox::ItemHeight() const
{
    return m_drop->ItemHeight();
}

// OnBeforeShowList comes first, so that a directly connected slot can still change the items or
// the drop caption. The lines are worked out after both signals, from the items as they then
// stand.
void TOxalCheckedComboBox::buttonClicked()
{
    Q_EMIT OnBeforeShowList();
    m_drop->SetCaption(m_dropCaption);
    Q_EMIT OnClick();
    adjustDropDownLines();
    showDropDown();
}

// A click on the button while the list is open only closes it: the press that
// closed the drop-down counts as the click, which then stops short of opening.
void TOxalCheckedComboBox::dropDownClosed()
{
    const QRect button(m_button->mapToGlobal(QPoint(0, 0)), m_button->size());
    if (button.contains(m_drop->ClosingPress(), true))
        Q_EMIT OnBeforeShowList();
}

// Overwrites the stored line count, so DropDownLines afterwards returns the adjusted value. In one
// column, 2 items with 6 lines give 4; in 4 columns, 20 items give 5 + 3 = 8. The clamp lifts an
// empty list's 2 to 3.
void TOxalCheckedComboBox::adjustDropDownLines()
{
    if (m_columns < 2) {
        if (ItemCount() < m_dropDownLines)
            m_dropDownLines = ItemCount() + 2;
    } else {
        m_dropDownLines = ItemCount() / m_columns + 3;
    }
    m_dropDownLines = std::clamp(m_dropDownLines, 3, 40);
}

void TOxalCheckedComboBox::showDropDown()
{
    // The caption setters only store their texts; they reach the menu here, at each opening.
    const QList<TOxalMenuItem *> items = MenuItems();
    items.at(0)->setText(m_capSelAll);
    items.at(1)->setText(m_capDeselAll);
    items.at(2)->setText(m_capSelBetw);
    m_drop->setFont(font());
    const QSize size(m_dropWidth == 0 ? width() : m_dropWidth, ItemHeight() * (m_dropDownLines + 1) + 4);
    QPoint place = mapToGlobal(QPoint(0, height()));
    // A window that would pass the bottom or right edge is moved back inside, 40 or 10 pixels
    // short of it. On a screen 1080 high starting at 0, a window of 116 that would begin below 964
    // is put at 924. The screen's own top and left are added because a second screen need not
    // start at 0.
    const QRect screenArea = screen()->geometry();
    if (place.y() + size.height() > screenArea.bottom() + 1)
        place.setY(screenArea.top() + screenArea.height() - size.height() - 40);
    if (place.x() + size.width() > screenArea.right() + 1)
        place.setX(screenArea.left() + screenArea.width() - size.width() - 10);
    m_drop->setGeometry(QRect(place, size));
    m_drop->show();
}

void TOxalCheckedComboBox::adjustLayout()
{
    const int panelHeight = fontMetrics().height() + 6;
    // The height always follows the font. Resizing can bring resizeEvent and so this method again;
    // the test ends that, since the height then already fits.
    if (height() != panelHeight)
        resize(width(), panelHeight);
    const int editWidth = width() - checkedComboButtonWidth - 3;
    m_edit->setGeometry(0, 0, editWidth, panelHeight);
    m_button->setGeometry(editWidth + 1, 1, checkedComboButtonWidth, panelHeight - 2);
    m_edit->SetColor(m_notFocusColor);
}

QSize TOxalCheckedComboBox::sizeHint() const
{
    return {checkedComboDesignedWidth, fontMetrics().height() + 6};
}

void TOxalCheckedComboBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    adjustLayout();
}

void TOxalCheckedComboBox::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        adjustLayout();
        update();
    }
}

// Only watches the edit's focus to switch its colour and report entering and leaving; the event
// itself still goes on to the edit.
bool TOxalCheckedComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusIn) {
        m_edit->SetColor(m_focusColor);
        Q_EMIT OnEnter();
    } else if (watched == m_edit && event->type() == QEvent::FocusOut) {
        m_edit->SetColor(m_notFocusColor);
        Q_EMIT OnExit();
    }
    return QFrame::eventFilter(watched, event);
}
