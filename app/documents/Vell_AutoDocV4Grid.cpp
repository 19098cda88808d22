/*
 * Shows the value rows of the engine in a table and writes edits straight back to it. Fill builds
 * the rows; when editing starts, the delegate gets its widget from MakeEditor and its content from
 * ShowInEditor. On commit, commitData finds the engine row from a property of the widget,
 * TakeFromEditor checks and converts the content, and writeValue stores it, refreshes the cell and
 * emits Edited. A refused date never reaches the engine, and m_keptEditor makes the close that
 * follows leave the editor open. The grid starts locked, so editing needs SetLocked(false) first.
 */
#include "Vell_AutoDocV4Grid.h"

#include "Vell_AutoDocClass.h"
#include "Vell_AutoDocValues.h"

#include <Oxal_Colors.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_NumEdit.h>
#include <Oxal_SafeConvert.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// commitData is handed only the widget, so MakeEditor leaves the engine row on it under this name.
const char *const EngineRowProperty = "engineRow";
const QColor ValueInk(128, 0, 0);
const QColor OddRowGround(244, 244, 244);
const QColor EvenRowGround(255, 255, 196);
const QColor MoneyGreen(192, 220, 192);
const QColor RefusedGround(255, 0, 0);

// Both the kind and the attribute must match. Such a row shows the engine's display name in place
// of its number, and its edits go to SetLawyerID.
bool isLawyerRow(const TAutoDocItem &row)
{
    return row.typestr == u"INT"_s && row.attr == AutoDocAttrLawyer;
}

// The value column's grounds alternate by row; the cell under the mouse is lighter.
class TAutoDocV4Delegate : public QStyledItemDelegate
{
public:
    explicit TAutoDocV4Delegate(TVell_AutoDocV4Grid &grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Without an editor the view does not start editing, so this is where the lock takes
        // effect.
        if (index.column() != TVell_AutoDocV4Grid::ValueColumn || m_grid.Locked())
            return nullptr;
        return m_grid.MakeEditor(m_grid.EngineRow(index.row()), parent);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        m_grid.ShowInEditor(m_grid.EngineRow(index.row()), editor);
    }
    // The grid takes the value itself when the editor commits.
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

    // Enter on a date commits whatever was typed, so that an invalid date is
    // refused visibly instead of being kept back by the edit's own check.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *date = qobject_cast<TOxalDateEdit *>(object);
        if (date && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The order matters: the commit may refuse the date and set m_keptEditor, which
                // the grid's closeEditor then looks at when the second signal arrives. Returning
                // true keeps the key from the base filter, which would handle Enter again.
                Q_EMIT commitData(date);
                Q_EMIT closeEditor(date, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != TVell_AutoDocV4Grid::ValueColumn) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Rows count from 0 here, so the first visible line, index 0, gets OddRowGround and the
        // second gets EvenRowGround.
        QColor ground = index.row() % 2 == 0 ? OddRowGround : EvenRowGround;
        if (option.state & QStyle::State_MouseOver)
            ground = ground.lighter(104);
        painter->fillRect(option.rect, ground);
        QStyleOptionViewItem plain(option);
        // This fills the option from the model, brush and palette included, so the overrides have
        // to come after it. Clearing the brush and the selected state keeps the style from
        // painting over the ground drawn above.
        initStyleOption(&plain, index);
        plain.backgroundBrush = Qt::NoBrush;
        plain.palette.setColor(QPalette::Text, ValueInk);
        plain.palette.setColor(QPalette::HighlightedText, ValueInk);
        plain.state &= ~QStyle::State_Selected;
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
    }

private:
    TVell_AutoDocV4Grid &m_grid;
};

QTableWidgetItem *readOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TVell_AutoDocV4Grid::TVell_AutoDocV4Grid(TAutoDocClass &engine, QWidget *parent) : QTableWidget(parent), m_engine(engine)
{
    setColumnCount(3);
    setHorizontalHeaderLabels({QString(), u"Περιγραφή"_s, u"Τιμή"_s});
    setColumnHidden(IndexColumn, true);
    horizontalHeader()->setStyleSheet(
        u"QHeaderView::section { font-weight: bold; background-color: %1; }"_s.arg(MoneyGreen.name()));
    horizontalHeader()->setMinimumSectionSize(50);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(DescrColumn, 200);
    setColumnWidth(ValueColumn, 200);
    verticalHeader()->setVisible(false);
    setItemDelegate(new TAutoDocV4Delegate(*this));
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The description column keeps between 180 and 220 pixels.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Setting the width emits sectionResized again, but the clamped size passes the test and
        // the recursion ends: a drag to 240 sets 220, and the second call does nothing.
        if (section == DescrColumn && (size < 180 || size > 220))
            setColumnWidth(DescrColumn, std::clamp(size, 180, 220));
    });
}

void TVell_AutoDocV4Grid::SetLocked(bool locked)
{
    // The open editor is committed before the lock goes on; the flag itself only stops new editors
    // from being made.
    if (locked)
        CloseEditor();
    m_locked = locked;
}

int TVell_AutoDocV4Grid::EngineRow(int gridRow) const
{
    // A row without an index item gives -1, which callers comparing with a real engine row never
    // match.
    const QTableWidgetItem *index = item(gridRow, IndexColumn);
    return index ? index->text().toInt() : -1;
}

void TVell_AutoDocV4Grid::Fill()
{
    // Closing first brings typed text into the engine before the rows are rebuilt from it. It also
    // comes before the signal blocker, so a value taken here still emits Edited.
    CloseEditor();
    const QSignalBlocker quiet(this);
    setRowCount(m_engine.DataRowCnt());
    for (int i = 0; i < m_engine.DataRowCnt(); ++i) {
        const TAutoDocItem row = m_engine.DataRow(i);
        setItem(i, IndexColumn, readOnlyItem(QString::number(i)));
        auto *descr = readOnlyItem(row.descr);
        descr->setToolTip(row.descr);
        setItem(i, DescrColumn, descr);
        auto *value = new QTableWidgetItem(ValueText(i));
        value->setToolTip(value->text());
        // MakeEditor has no widget for these kinds, so their cells are made read-only.
        if (!Vell_AutoDocKnownKind(row.typestr) || row.typestr == u"EXFLOAT"_s)
            value->setFlags(value->flags() & ~Qt::ItemIsEditable);
        setItem(i, ValueColumn, value);
        if (row.typestr == u"STRBIG"_s)
            setRowHeight(i, BigTextRowHeight);
    }
    // Typing starts on the first value at once.
    if (!currentItem() && rowCount() > 0)
        setCurrentCell(0, ValueColumn);
}

QString TVell_AutoDocV4Grid::ValueText(int engineRow) const
{
    const TAutoDocItem row = m_engine.DataRow(engineRow);
    const QString &kind = row.typestr;
    if (kind == u"STR"_s)
        return u' ' + row.ValueVal.toString();
    if (kind == u"STRBIG"_s)
        return row.ValueVal.toString();
    if (kind == u"DATE"_s) {
        // A date of 0 means none and shows as an empty cell.
        const TDateTime date = Oxal_SafeVarToDate(row.ValueVal);
        return date == 0 ? QString() : Oxal_FormatDateTime(u" dd.mm.yyyy   (dddd)"_s, date);
    }
    if (kind == u"FLOAT"_s)
        return Oxal_FormatFloat(u" ###,###,##0.00"_s, Oxal_SafeVarToFloat(row.ValueVal), {});
    // The fraction is cut towards zero, not rounded: 7.9 shows as 7 and -2.7 as -2. The lawyer row
    // skips the number and shows the name the engine gives.
    if (kind == u"INT"_s)
        return isLawyerRow(row) ? m_engine.LawyerDispName()
                                : Oxal_FormatFloat(u" ###,###,##0"_s, std::trunc(Oxal_SafeVarToFloat(row.ValueVal)), {});
    return {};
}

QWidget *TVell_AutoDocV4Grid::MakeEditor(int engineRow, QWidget *parent)
{
    const QString kind = m_engine.DataRow(engineRow).typestr;
    QWidget *editor = nullptr;
    if (kind == u"STR"_s) {
        auto *line = new QLineEdit(parent);
        connect(line, &QLineEdit::textEdited, this, &TVell_AutoDocV4Grid::Edited);
        editor = line;
    } else if (kind == u"STRBIG"_s) {
        auto *memo = new QPlainTextEdit(parent);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setTabChangesFocus(true);
        // Unlike textEdited in the other text editors, textChanged also fires when the program
        // sets the text; ShowInEditor therefore blocks the editor's signals.
        connect(memo, &QPlainTextEdit::textChanged, this, &TVell_AutoDocV4Grid::Edited);
        editor = memo;
    } else if (kind == u"DATE"_s) {
        auto *date = new TOxalDateEdit(parent);
        connect(date, &QLineEdit::textEdited, this, &TVell_AutoDocV4Grid::Edited);
        editor = date;
    } else if (kind == u"FLOAT"_s || kind == u"INT"_s) {
        auto *number = new TOxalNumEdit(parent);
        // The number of decimals also marks the kind: TakeFromEditor takes 0 decimals as an
        // integer row, so the two places have to agree.
        number->SetDecimals(kind == u"FLOAT"_s ? 2 : 0);
        number->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        connect(number, &TOxalNumEdit::OnChange, this, &TVell_AutoDocV4Grid::Edited);
        editor = number;
    }
    // For a kind without a branch the result stays null, and createEditor passes that on to the
    // view.
    if (editor)
        editor->setProperty(EngineRowProperty, engineRow);
    return editor;
}

void TVell_AutoDocV4Grid::ShowInEditor(int engineRow, QWidget *editor) const
{
    // The raw value is read from the engine, since the cell's text carries display formatting such
    // as the leading space.
    const QVariant value = m_engine.DataRowVal(engineRow);
    const QSignalBlocker quiet(editor);
    // The date edit is itself a QLineEdit, so it has to be tested before the plain line edit, here
    // and in TakeFromEditor.
    if (auto *date = qobject_cast<TOxalDateEdit *>(editor))
        date->SetDate(Oxal_SafeVarToDate(value));
    else if (auto *number = qobject_cast<TOxalNumEdit *>(editor))
        number->SetValue(Oxal_SafeVarToFloat(value));
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
        memo->setPlainText(value.toString());
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(value.toString());
}

bool TVell_AutoDocV4Grid::TakeFromEditor(int engineRow, QWidget *editor)
{
    if (auto *date = qobject_cast<TOxalDateEdit *>(editor)) {
        date->DoDate();
        // Nothing is written for an incorrect date; the engine keeps its earlier value, which
        // refuseDate later puts back into the editor.
        if (!date->DateCorrect()) {
            refuseDate(date, engineRow);
            return false;
        }
        writeValue(engineRow, date->Date());
    } else if (auto *number = qobject_cast<TOxalNumEdit *>(editor)) {
        const double value = number->Value();
        // An integer row stores a qint64 cut towards zero, 12.9 becoming 12, while a decimal row
        // stores the double as it is.
        if (number->Decimals() == 0)
            writeValue(engineRow, qint64(std::trunc(value)));
        else
            writeValue(engineRow, value);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        // Only the outer white space goes; line breaks inside the text remain.
        writeValue(engineRow, memo->toPlainText().trimmed());
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        writeValue(engineRow, line->text().trimmed());
    }
    return true;
}

// The lawyer row and an opponent's sex row also tell the engine.
void TVell_AutoDocV4Grid::writeValue(int engineRow, const QVariant &value)
{
    // Taken before the write, so the kind, the attribute and AntiAA below are those the row had
    // before the engine changed.
    const TAutoDocItem row = m_engine.DataRow(engineRow);
    if (isLawyerRow(row))
        m_engine.SetLawyerID(int(value.toLongLong()));
    else
        m_engine.SetDataRowVal(engineRow, value);
    // This comes on top of the normal write: the row's own value is stored first, then the engine
    // is told under the row's AntiAA.
    if (row.typestr == u"INT"_s && row.attr == AutoDocAttrSex)
        m_engine.Set_AntiSex(row.AntiAA, int(value.toLongLong()));
    // The grid row is found through the hidden index column, and only the row that was written
    // gets new text.
    for (int gridRow = 0; gridRow < rowCount(); ++gridRow)
        if (EngineRow(gridRow) == engineRow)
            item(gridRow, ValueColumn)->setText(ValueText(engineRow));
    // Typing alone emits Edited without setting this flag; it turns true only once a value has
    // been written, and SetChanged can reset it.
    m_changed = true;
    Q_EMIT Edited();
}

void TVell_AutoDocV4Grid::refuseDate(TOxalDateEdit *editor, int engineRow)
{
    // Set during the commit, so that the closeEditor call following it finds the editor marked.
    m_keptEditor = editor;
    editor->setStyleSheet(u"background-color: %1;"_s.arg(RefusedGround.name()));
    QApplication::beep();
    // The editor may be deleted before the timer fires; the guarded pointer is then null and the
    // lambda does nothing. Passing the grid as context likewise cancels the call if the grid goes
    // first.
    QPointer<TOxalDateEdit> guarded(editor);
    QTimer::singleShot(RefusedDateMs, this, [this, guarded, engineRow] {
        if (!guarded)
            return;
        guarded->setStyleSheet(QString());
        ShowInEditor(engineRow, guarded);
    });
}

void TVell_AutoDocV4Grid::commitData(QWidget *editor)
{
    // The base method is not called, so the value goes to the engine and not through the model. A
    // widget without the property is ignored.
    const QVariant engineRow = editor->property(EngineRowProperty);
    if (engineRow.isValid())
        TakeFromEditor(engineRow.toInt(), editor);
}

// A refused date keeps its editor open once.
void TVell_AutoDocV4Grid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The mark is cleared at once, so a second close of the same editor goes through. The null
    // test keeps a null editor from matching an empty m_keptEditor.
    if (editor && editor == m_keptEditor) {
        m_keptEditor = nullptr;
        editor->setFocus();
        return;
    }
    QTableWidget::closeEditor(editor, hint);
}

void TVell_AutoDocV4Grid::CloseEditor()
{
    // For the current cell indexWidget returns its open editor; the state test leaves out a widget
    // that is present while nothing is being edited.
    QWidget *editor = indexWidget(currentIndex());
    if (!editor || state() != QAbstractItemView::EditingState)
        return;
    commitData(editor);
    // The commit just above may have refused a date and set the mark. Clearing it and calling the
    // base method directly closes the editor in any case, and the refused text is dropped.
    m_keptEditor = nullptr;
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
}
