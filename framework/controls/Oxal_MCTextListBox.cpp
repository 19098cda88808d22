/*
 * Combines a header, a list box and an optional column of three buttons into a multi-column list.
 * Each row is one string whose fields are split at DelimChar, with its flags in m_attributes at
 * the same index, so rows and flags must be added and removed together. The button and check-box
 * columns are header sections in front of the text, and m_firstTextColumn moves with them.
 * Geometry goes through arrange, which places the children first and then fits the last section to
 * the list.
 */
#include "Oxal_MCTextListBox.h"

#include "Oxal_BitBtn.h"
#include "Oxal_Colors.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_HeaderControl.h"
#include "Oxal_MCRowDelegate.h"

#include <QEvent>

#include <cmath>

namespace {

constexpr int mcFreeAttributePlaces = 50;
constexpr int mcMinButtonHeight = 20;

int mcFontStyle(const QFont &font)
{
    return (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0)
           | (font.strikeOut() ? fsStrikeOut : 0);
}

// The per-column values of the first text columns; others read as the default.
template <typename Value, size_t Size>
Value mcColumnSlot(const std::array<Value, Size> &columnValues, int column, Value fallback)
{
    return column >= 0 && size_t(column) < Size ? columnValues[column] : fallback;
}

// Writing to a column outside the array does nothing.
template <typename Value, size_t Size>
void mcSetColumnSlot(std::array<Value, Size> &columnValues, int column, Value value)
{
    if (column >= 0 && size_t(column) < Size)
        columnValues[column] = value;
}

int mcScaledHeight(int height, double share)
{
    return qMax(mcMinButtonHeight, int(std::nearbyint(height * share)));
}

} // namespace

TOxalMCTextListBox::TOxalMCTextListBox(QWidget *parent)
    : TOxalPanel(parent),
      m_header(new TOxalHeaderControl(this)),
      m_listBox(new TOxalTextListBox(this)),
      m_attributes(mcFreeAttributePlaces, 0)
{
    setFrameShape(QFrame::NoFrame);
    m_header->setObjectName(QStringLiteral("Header"));
    m_header->setFixedHeight(17);
    m_listBox->setObjectName(QStringLiteral("ListBox"));
    m_listBox->setFrameShape(QFrame::StyledPanel);
    m_listBox->setFrameShadow(QFrame::Sunken);
    m_listBox->SetStyle(TOxalTextListBox::lbOwnerDrawVariable);
    // The delegate belongs to the list box but calls back into this component for drawing and row
    // height.
    m_listBox->setItemDelegate(new TOxalMCRowDelegate(this, m_listBox));
    m_listBox->setMouseTracking(true);
    // Mouse events of a scrolling view arrive at its viewport and key events at the view itself,
    // so both are filtered.
    m_listBox->viewport()->installEventFilter(this);
    m_listBox->installEventFilter(this);
    DataHeaderFont = m_listBox->font();
    m_columnColors.fill(clWindowText);
    m_columnStyles.fill(mcFontStyle(m_listBox->font()));
    m_columnDataTypes.fill(0);
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int section) { sectionClicked(section); });
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        if (m_allowSorting)
            m_listBox->viewport()->update();
    });
    arrange();
}

int TOxalMCTextListBox::TextColumnCount() const
{
    // Five sections with m_firstTextColumn at 2 leave three text columns.
    return qMax(0, m_header->SectionCount() - m_firstTextColumn);
}

int TOxalMCTextListBox::Count() const
{
    return m_listBox->count();
}

void TOxalMCTextListBox::SetHasBtns(bool value)
{
    // Leaving when nothing changes keeps the sections and m_firstTextColumn in step; a repeated
    // call would otherwise insert a second button section.
    if (value == HasBtns())
        return;
    if (value) {
        createButtons();
        // The button section goes in front of a check-box section, which thereby moves from index
        // 0 to 1. It must exist before arrange runs, because arrangeButtons sets the width of
        // section 0.
        m_header->InsertSection(0, QString(), m_btnWidth);
        ++m_firstTextColumn;
    } else {
        freeButtons();
        m_header->DeleteSection(0);
        --m_firstTextColumn;
    }
    arrange();
}

void TOxalMCTextListBox::createButtons()
{
    m_btnPanel = new TOxalPanel(this);
    m_btnPanel->setObjectName(QStringLiteral("BtnPanel"));
    m_btnPanel->setFrameShape(QFrame::NoFrame);
    const char *const names[] = {"BtnAdd", "BtnRem", "BtnRemAll"};
    // Addresses of the member pointers let one loop fill all three; the buttons are numbered 1, 2
    // and 3 in the order add, remove, remove all.
    TOxalBitBtn **const places[] = {&m_btnAdd, &m_btnRem, &m_btnRemAll};
    for (int i = 0; i < 3; ++i) {
        auto *button = new TOxalBitBtn(m_btnPanel);
        button->setObjectName(QLatin1String(names[i]));
        button->IntValue = i + 1;
        connect(button, &QPushButton::clicked, this, [this, button] {
            // The handler is looked up at click time, so it may be assigned after the buttons are
            // made. It receives the button, this component's IntValue and the button's number.
            if (OnListBoxButtonClicked)
                OnListBoxButtonClicked(button, IntValue, button->IntValue);
        });
        *places[i] = button;
    }
    // A child created after its parent is visible stays hidden until shown. It is raised because
    // it covers the header's first section.
    m_btnPanel->show();
    m_btnPanel->raise();
}

void TOxalMCTextListBox::freeButtons()
{
    // The buttons are children of the panel and go with it, so their pointers are cleared as well.
    delete m_btnPanel;
    m_btnPanel = nullptr;
    m_btnAdd = m_btnRem = m_btnRemAll = nullptr;
}

void TOxalMCTextListBox::SetHasCheckBox(bool value)
{
    if (value == m_hasCheckBox)
        return;
    m_hasCheckBox = value;
    if (value) {
        // The check-box section stands after the button section, if there is one, and before the
        // text; the removal below finds it by the same rule.
        m_header->InsertSection(HasBtns() ? 1 : 0, QString(), CheckColumnWidth);
        ++m_firstTextColumn;
    } else {
        m_header->DeleteSection(HasBtns() ? 1 : 0);
        --m_firstTextColumn;
    }
    m_listBox->viewport()->update();
}

void TOxalMCTextListBox::SetBtnWidth(int value)
{
    // The width is kept even without buttons and is used when they are created.
    m_btnWidth = value;
    arrange();
}

void TOxalMCTextListBox::SetAllowSorting(bool value)
{
    m_allowSorting = value;
    // The header reports clicks only while its sections are clickable, so this also switches the
    // sorting click connected in the constructor. Turning sorting on calls sortOnClick at once,
    // without waiting for a click.
    m_header->setSectionsClickable(value);
    if (value)
        sortOnClick();
}

int TOxalMCTextListBox::HeaderHeight() const
{
    return m_header->height();
}

void TOxalMCTextListBox::SetHeaderHeight(int value)
{
    // The height is set first because arrange reads it back from the header to place the list.
    m_header->setFixedHeight(value);
    arrange();
}

QFont TOxalMCTextListBox::HeaderFont() const
{
    return m_header->font();
}

void TOxalMCTextListBox::SetHeaderFont(const QFont &font)
{
    m_header->setFont(font);
}

void TOxalMCTextListBox::SetBtnImages(TOxalImageList *images)
{
    // Without buttons the images are dropped, not remembered, so they have to be set after
    // SetHasBtns(true), and again whenever the buttons are created anew.
    if (!HasBtns())
        return;
    for (TOxalBitBtn *button : {m_btnAdd, m_btnRem, m_btnRemAll})
        button->SetImages(images);
}

void TOxalMCTextListBox::SetCtl3D(bool value)
{
    m_listBox->setFrameShadow(value ? QFrame::Sunken : QFrame::Plain);
}

int TOxalMCTextListBox::ItemHeight() const
{
    return m_listBox->ItemHeight();
}

void TOxalMCTextListBox::SetItemHeight(int value)
{
    m_listBox->SetItemHeight(value);
}

void TOxalMCTextListBox::SetBtnImageIdx(int addIndex, int remIndex, int remAllIndex)
{
    if (!HasBtns())
        return;
    m_btnAdd->SetImageIndex(addIndex);
    m_btnRem->SetImageIndex(remIndex);
    m_btnRemAll->SetImageIndex(remAllIndex);
}

void TOxalMCTextListBox::SetBtnEnabled(bool add, bool rem, bool remAll)
{
    if (!HasBtns())
        return;
    m_btnAdd->setEnabled(add);
    m_btnRem->setEnabled(rem);
    m_btnRemAll->setEnabled(remAll);
}

void TOxalMCTextListBox::resizeEvent(QResizeEvent *event)
{
    TOxalPanel::resizeEvent(event);
    arrange();
}

void TOxalMCTextListBox::moveEvent(QMoveEvent *event)
{
    TOxalPanel::moveEvent(event);
    arrange();
}

// The header spans the whole width, the button column standing over its
// first section; the list starts right of the buttons.
void TOxalMCTextListBox::arrange()
{
    const int listLeft = HasBtns() ? m_btnWidth : 0;
    m_header->setGeometry(0, 0, width(), m_header->height());
    m_listBox->setGeometry(listLeft, m_header->height(), width() - listLeft, height() - m_header->height());
    if (HasBtns())
        arrangeButtons();
    // This comes last: it reads the list's new width and the left edge of the last section, which
    // depends on the button section's width set just before.
    stretchLastColumn();
}

void TOxalMCTextListBox::arrangeButtons()
{
    const int panelHeight = height() - 1;
    const int h = panelHeight - 1;
    m_btnPanel->setGeometry(0, 0, m_btnWidth, panelHeight);
    // For a control 120 high, h is 118: remove all counts as 24, remove gets 35 and add 118 - 35 -
    // 24 - 1 = 58. The tops are then 0, 57 and 57 + 35 - 1 = 91, each button overlapping the one
    // above by a pixel so that their borders merge.
    const int remAllHeight = mcScaledHeight(h, 0.2);
    const int remHeight = mcScaledHeight(h, 0.3);
    const int addHeight = qMax(mcMinButtonHeight, h - remHeight - remAllHeight - 1);
    const int remTop = addHeight - 1;
    const int remAllTop = remTop + remHeight - 1;
    m_btnAdd->setGeometry(1, 0, m_btnWidth, addHeight);
    m_btnRem->setGeometry(1, remTop, m_btnWidth, remHeight);
    // The last button takes the remaining height instead of its computed share: 118 - 91 + 1 = 28,
    // ending at the panel's bottom edge, 119.
    m_btnRemAll->setGeometry(1, remAllTop, m_btnWidth, h - remAllTop + 1);
    m_header->SetSectionWidth(0, m_btnWidth);
}

void TOxalMCTextListBox::stretchLastColumn()
{
    const int last = m_header->SectionCount() - 1;
    // Without a text column the last section would be the button or check-box one, or none at all.
    // Sections already wider than the list keep their widths.
    if (TextColumnCount() < 1 || m_header->SectionsWidth() >= m_listBox->width() + 2)
        return;
    // Without buttons, in a list 300 wide with sections of 100 and 80, the last starts at 100 and
    // becomes 198, so the sections end at 298.
    m_header->SetSectionWidth(last, m_listBox->width() - m_header->SectionLeft(last) - 2);
}

void TOxalMCTextListBox::Check_AttrArraySize()
{
    // Keeps at least one place beyond the last row and grows in steps: with 50 places, the 50th
    // row enlarges the array to 100. New places are zero.
    if (m_attributes.size() <= Count())
        m_attributes.resize(Count() + mcFreeAttributePlaces, 0);
}

void TOxalMCTextListBox::AddObject(const QString &text, int id, quint8 attributes)
{
    // The item goes in first, so that Count covers it when the array is checked and Count() - 1 is
    // the new row.
    m_listBox->AddItem(text, id);
    Check_AttrArraySize();
    m_attributes[Count() - 1] = attributes;
}

void TOxalMCTextListBox::RemByIdx(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Removing the entry shifts the flags of later rows along with their rows: after row 2 goes,
    // the flags of row 3 are at 2. The appended zero keeps the array's size.
    m_attributes.remove(index);
    m_attributes.append(0);
    // The list gives up ownership of a taken item, so it is deleted here.
    delete m_listBox->takeItem(index);
}

void TOxalMCTextListBox::ClearList()
{
    m_listBox->clear();
    m_attributes = QList<quint8>(mcFreeAttributePlaces, 0);
}

QString TOxalMCTextListBox::GetField(const QString &rowText, int fieldIndex) const
{
    // Fields count from 0, and a missing one gives an empty string; a negative index counts from
    // the right, -1 being the last field.
    return rowText.section(DelimChar, fieldIndex, fieldIndex);
}

void TOxalMCTextListBox::setAttribute(int row, quint8 bit, bool on)
{
    if (row < 0 || row >= Count())
        return;
    Check_AttrArraySize();
    // Only the given bit changes: flags 5 with bit 4 switched off become 1.
    m_attributes[row] = on ? (m_attributes[row] | bit) : (m_attributes[row] & ~bit);
    m_listBox->viewport()->update();
}

void TOxalMCTextListBox::SetState(int row, TCheckBoxState state)
{
    // Every state other than cbChecked clears the flag.
    setAttribute(row, raChecked, state == cbChecked);
}

TColor TOxalMCTextListBox::ColumnColor(int column) const
{
    return mcColumnSlot(m_columnColors, column, clWindowText);
}

void TOxalMCTextListBox::SetColumnColor(int column, TColor value)
{
    mcSetColumnSlot(m_columnColors, column, value);
    m_listBox->viewport()->update();
}

int TOxalMCTextListBox::ColumnStyle(int column) const
{
    // Zero carries no style flags, so a column beyond the array reads as plain.
    return mcColumnSlot(m_columnStyles, column, 0);
}

void TOxalMCTextListBox::SetColumnStyle(int column, int value)
{
    mcSetColumnSlot(m_columnStyles, column, value);
}

int TOxalMCTextListBox::ColumnDataType(int column) const
{
    return mcColumnSlot(m_columnDataTypes, column, 0);
}

void TOxalMCTextListBox::SetColumnDataType(int column, int value)
{
    mcSetColumnSlot(m_columnDataTypes, column, value);
    m_listBox->viewport()->update();
}
