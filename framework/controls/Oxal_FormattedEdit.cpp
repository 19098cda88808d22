/*
 * Builds a rich text editor with a tool bar and font boxes, and keeps these in step with the
 * caret. A command first leaves its value in the buttons or in members such as FontName, FontSize,
 * m_chosenFont or m_chosenColor; then ApplyStyleConversion or ApplyParaStyleConversion walks the
 * selection and asks a conversion method for each new format. In the other direction, the editor's
 * signals refresh the buttons and boxes. Those refreshes must not count as commands, which is why
 * the actions are connected through triggered and the boxes check Ignore_Memo_Changes.
 */
#include "Oxal_FormattedEdit.h"

#include "Oxal_ImageList.h"
#include "Oxal_Menus.h"
#include "Oxal_WrappingToolBar.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString BackgroundCaption = QStringLiteral("Φόντο Κειμένου");
const QString BackgroundChoice = QStringLiteral("(Ναί: Διαφανές; Όχι: Επιλογή Χρώματος)");
const QStringList FontSizes = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
                               QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                               QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                               QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
// The default font dialog's answer is brought into this range, so 100 comes back as 72.
constexpr int MinFontSize = 1;
constexpr int MaxFontSize = 72;

// Text without a family of its own is drawn in the document's default font, so that is the family
// to report.
QString familyOf(const QTextCharFormat &format, const QTextDocument &document)
{
    const QString family = format.fontFamilies().toStringList().value(0);
    return family.isEmpty() ? document.defaultFont().family() : family;
}

qreal pointSizeOf(const QTextCharFormat &format, const QTextDocument &document)
{
    // fontPointSize gives 0 when the format sets no size.
    return format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
}

// An invalid colour stands for "no colour set"; setBrush reads it the same way, so a value can go
// from one to the other.
QColor brushColor(const QTextFormat &format, int property)
{
    if (!format.hasProperty(property) || format.brushProperty(property).style() == Qt::NoBrush)
        return QColor();
    return format.brushProperty(property).color();
}

// A flag that is off is left out of the format rather than set off, so that
// a style switched on and off again equals the one it started as.
void setFlag(QTextCharFormat &format, int property, bool on, const QVariant &value)
{
    if (on)
        format.setProperty(property, value);
    else
        format.clearProperty(property);
}

// An invalid colour removes the property, which makes text take the default colour and a
// background transparent.
void setBrush(QTextFormat &format, int property, const QColor &color)
{
    if (color.isValid())
        format.setProperty(property, QBrush(color));
    else
        format.clearProperty(property);
}

// A stretch of the document from start up to, but not including, end.
struct FormatRange {
    int start;
    int end;
    QTextCharFormat format;
};

// The pieces of the selection, each with the format it has now.
QList<FormatRange> selectedRanges(const QTextCursor &selection)
{
    QList<FormatRange> ranges;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    const QTextDocument &document = *selection.document();
    // A block that begins exactly at the selection's end holds no selected text and is left out.
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the fragment to the selection: one covering 10 to 20 in a selection from 15 to
            // 30 gives 15 to 20.
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from < to)
                ranges.append({from, to, fragment.charFormat()});
        }
    }
    return ranges;
}

} // namespace

TOxalFormattedEdit::TOxalFormattedEdit(QWidget *parent)
    : QWidget(parent),
      EditCtlPanel(new QWidget(this)),
      ToolBar(new TOxalWrappingToolBar(EditCtlPanel)),
      FontLabel(new QLabel(QStringLiteral("Γραμματοσειρά:"), EditCtlPanel)),
      cmbFont(new QComboBox(EditCtlPanel)),
      SizeLabel(new QLabel(QStringLiteral("Μέγεθος:"), EditCtlPanel)),
      cmbFontSize(new QComboBox(EditCtlPanel)),
      rve(new QTextEdit(this)),
      EditL(new TOxalActionList(this))
{
    setObjectName(QStringLiteral("FormattedEdit"));
    EditCtlPanel->setObjectName(QStringLiteral("EditCtlPanel"));
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    rve->setObjectName(QStringLiteral("rve"));
    rve->setAcceptRichText(true);
    // The actions made here must exist before connectActions runs, and the panel's layout takes in
    // the filled bar.
    buildToolBar();
    buildPanel();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(EditCtlPanel);
    layout->addWidget(rve, 1);
    // The dialogs are held as functions, so they can be replaced without touching the commands
    // that call them. An empty optional means that the user cancelled.
    Dialogs.chooseFont = [this](const TOxalFontChoice &start) -> std::optional<TOxalFontChoice> {
        bool ok = false;
        QFont font = QFontDialog::getFont(&ok, start.font, this, QString(), QFontDialog::ScalableFonts);
        if (!ok)
            return std::nullopt;
        font.setPointSizeF(qBound<qreal>(MinFontSize, font.pointSizeF(), MaxFontSize));
        // Qt's font dialog offers no colour, so the starting colour is handed back unchanged.
        return TOxalFontChoice{font, start.color};
    };
    Dialogs.chooseColor = [this](const QColor &start) -> std::optional<QColor> {
        const QColor color = QColorDialog::getColor(start, this);
        // Qt reports a cancelled colour dialog as an invalid colour.
        return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    };
    Dialogs.ask = [this](const QString &caption, const QString &text) {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        this);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Ναί"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Όχι"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Άκυρο"));
        // Escape, or closing the box, counts as Cancel and not as one of the two answers.
        box.setEscapeButton(QMessageBox::Cancel);
        return QMessageBox::StandardButton(box.exec());
    };
    connectActions();
    SetBaseFormat(QStringLiteral("Tahoma"), 12);
}

TOxalFormattedEdit::~TOxalFormattedEdit() = default;

// Makes an action owned by the editor and lists it in EditL, where applyImages finds it. The image
// index goes into IntValue, with -1 for none, and the style conversion into data, where
// Apply_FontStyle reads it.
TOxalAction *TOxalFormattedEdit::addAction(const char *name, const QString &hint, int image, bool checkable, int tag)
{
    auto *action = new TOxalAction(hint, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    action->setCheckable(checkable);
    action->IntValue = image;
    action->setData(tag);
    EditL->Add(action);
    return action;
}

void TOxalFormattedEdit::buildToolBar()
{
    DoBoldL = addAction("DoBoldL", QStringLiteral("Έντονα"), 0, true, tcBold);
    DoItalicsL = addAction("DoItalicsL", QStringLiteral("Πλάγια"), 1, true, tcItalic);
    DoUnderL = addAction("DoUnderL", QStringLiteral("Υπογραμμισμένα"), 2, true, tcUnderline);
    DoJustLeftL = addAction("DoJustLeftL", QStringLiteral("Στοίχιση Αριστερά"), 5, true);
    DoJustCenterL = addAction("DoJustCenterL", QStringLiteral("Στοίχιση στο Μέσο"), 3, true);
    DoJustRightL = addAction("DoJustRightL", QStringLiteral("Στοίχιση Δεξιά"), 6, true);
    DoJustFullL = addAction("DoJustFullL", QStringLiteral("Πλήρης Στοίχιση"), 4, true);
    DoIDentL = addAction("DoIDentL", QStringLiteral("Μετακίνηση Δεξιά"), 7, false);
    DoUniDentL = addAction("DoUniDentL", QStringLiteral("Μετακίνηση Αριστερά"), 8, false);
    DoApplyFontL = addAction("DoApplyFontL", QStringLiteral("Εφαρμογή Γραμματοσειράς"), 9, false);
    DoFontColorL = addAction("DoFontColorL", QStringLiteral("Χρώμα Κειμένου"), 12, false);
    DoFontBackColorL = addAction("DoFontBackColorL", QStringLiteral("Φόντο Κειμένου"), 11, false);
    DoParagBackColorL = addAction("DoParagBackColorL", QStringLiteral("Φόντο Παραγράφου"), 10, false);
    DoUndoL = addAction("DoUndoL", QStringLiteral("Αναίρεση"), -1, false);
    DoRedoL = addAction("DoRedoL", QStringLiteral("Επανάληψη"), -1, false);
    // Undo and redo are reached from the window's menus and keys, not the bar.
    QWidget::addAction(DoUndoL);
    // The base class is named because this class's own addAction hides QWidget's.
    QWidget::addAction(DoRedoL);

    ToolBar->setObjectName(QStringLiteral("EditToolBar"));
    ToolBar->setIconSize(QSize(16, 16));
    const QList<QList<TOxalAction *>> groups = {{DoBoldL, DoItalicsL, DoUnderL},
                                                alignmentActions(),
                                                {DoIDentL, DoUniDentL},
                                                {DoApplyFontL, DoFontColorL, DoFontBackColorL},
                                                {DoParagBackColorL}};
    for (const QList<TOxalAction *> &group : groups) {
        // The bar is empty just before the first group, so separators stand between groups and not
        // in front.
        if (!ToolBar->actions().isEmpty())
            ToolBar->addSeparator();
        for (TOxalAction *action : group) {
            ToolBar->addAction(action);
            // The bar creates the button when the action is added, so widgetForAction has to come
            // after addAction.
            ToolBar->widgetForAction(action)->setFixedSize(30, 26);
        }
    }
}

void TOxalFormattedEdit::buildPanel()
{
    EditCtlPanel->setFixedHeight(PanelHeight);
    cmbFont->setEditable(false);
    cmbFont->setMaxVisibleItems(25);
    cmbFont->setMinimumContentsLength(20);
    cmbFontSize->setEditable(true);
    // A size typed by hand is applied but does not join the list.
    cmbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cmbFontSize->setMaxVisibleItems(20);
    cmbFontSize->addItems(FontSizes);
    cmbFontSize->setMinimumContentsLength(4);
    // The filter sees Enter and the loss of focus in the size box, so that a typed size is applied
    // without a choice from the list.
    cmbFontSize->lineEdit()->installEventFilter(this);
    FontLabel->setBuddy(cmbFont);
    SizeLabel->setBuddy(cmbFontSize);
    auto *combos = new QHBoxLayout;
    combos->setContentsMargins(4, 0, 4, 2);
    combos->addWidget(FontLabel);
    combos->addWidget(cmbFont);
    combos->addSpacing(12);
    combos->addWidget(SizeLabel);
    combos->addWidget(cmbFontSize);
    combos->addStretch(1);
    auto *panel = new QVBoxLayout(EditCtlPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(2);
    panel->addWidget(ToolBar);
    panel->addLayout(combos);
}

// Uses triggered, activated and textActivated, which come from the user's actions and not from
// setChecked, setCurrentIndex or setEditText. Showing the caret's style in the buttons and boxes
// therefore does not apply it again.
void TOxalFormattedEdit::connectActions()
{
    for (TOxalAction *action : {DoBoldL, DoItalicsL, DoUnderL})
        connect(action, &QAction::triggered, this, [this, action] { Apply_FontStyle(action); });
    for (TOxalAction *action : alignmentActions())
        connect(action, &QAction::triggered, this, [this, action] { Apply_ParagJust(action); });
    connect(DoIDentL, &QAction::triggered, this, &TOxalFormattedEdit::DoIDentLExecute);
    connect(DoUniDentL, &QAction::triggered, this, &TOxalFormattedEdit::DoUniDentLExecute);
    connect(DoApplyFontL, &QAction::triggered, this, &TOxalFormattedEdit::DoApplyFontLExecute);
    connect(DoFontColorL, &QAction::triggered, this, &TOxalFormattedEdit::DoFontColorLExecute);
    connect(DoFontBackColorL, &QAction::triggered, this, &TOxalFormattedEdit::DoFontBackColorLExecute);
    connect(DoParagBackColorL, &QAction::triggered, this, &TOxalFormattedEdit::DoParagBackColorLExecute);
    connect(DoUndoL, &QAction::triggered, this, &TOxalFormattedEdit::DoUndoLExecute);
    connect(DoRedoL, &QAction::triggered, this, &TOxalFormattedEdit::DoRedoLExecute);
    connect(cmbFont, &QComboBox::activated, this, &TOxalFormattedEdit::cmbFontChange);
    connect(cmbFontSize, &QComboBox::textActivated, this, &TOxalFormattedEdit::cmbFontSizeClick);
    connect(rve, &QTextEdit::currentCharFormatChanged, this, &TOxalFormattedEdit::rveCurTextStyleChanged);
    connect(rve, &QTextEdit::cursorPositionChanged, this, &TOxalFormattedEdit::rveCurParaStyleChanged);
}

bool TOxalFormattedEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbFontSize->lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cmbFontSizeClick();
                // The key is used up here and goes no further, neither to the line edit nor to the
                // window around it.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Does not return true: the line edit still has to handle its own loss of focus.
            cmbFontSizeClick();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TOxalFormattedEdit::SetImages(TOxalImageList *images)
{
    Oxal_AttachImageList(m_images, images, this, &TOxalFormattedEdit::applyImages);
    // Sets the icons at once, apart from the applyImages handed over with the list.
    applyImages();
}

void TOxalFormattedEdit::applyImages()
{
    for (QAction *action : EditL->Actions()) {
        // The cast relies on EditL holding only TOxalAction objects, which is what addAction puts
        // there.
        const int index = static_cast<TOxalAction *>(action)->IntValue;
        // Without a list, or with the index -1 that undo and redo have, the action gets an empty
        // icon.
        action->setIcon(m_images && index >= 0 ? QIcon(m_images->Image(index)) : QIcon());
    }
}

// The constructor does not call this. While the box is empty, findText gives -1 and no font name
// is shown for the caret.
void TOxalFormattedEdit::FillFontNames()
{
    cmbFont->clear();
    cmbFont->addItems(QFontDatabase::families());
}

// Sets both the format that Clear gives to new text and the document's default font, which
// familyOf and pointSizeOf fall back on. Text that carries its own family and size keeps them.
void TOxalFormattedEdit::SetBaseFormat(const QString &family, int pointSize)
{
    m_baseFormat = QTextCharFormat();
    m_baseFormat.setFontFamilies({family});
    m_baseFormat.setFontPointSize(pointSize);
    QFont font(family);
    font.setPointSize(pointSize);
    rve->document()->setDefaultFont(font);
}

void TOxalFormattedEdit::Clear()
{
    rve->clear();
    QTextCursor cursor(rve->document());
    // An emptied document still has one block; its format and the caret's are both set, so that
    // the next typed text starts in the base format.
    cursor.setBlockCharFormat(m_baseFormat);
    rve->setCurrentCharFormat(m_baseFormat);
    // Comes after the format changes, so that undo cannot take the base format away again.
    rve->document()->clearUndoRedoStacks();
    FollowCaret();
}

void TOxalFormattedEdit::FollowCaret()
{
    // Moves the caret to the start of the text and so drops a selection. The two refreshes are
    // called directly because a caret already standing there sends no signal.
    rve->moveCursor(QTextCursor::Start);
    rveCurTextStyleChanged();
    rveCurParaStyleChanged();
}

void TOxalFormattedEdit::rveCurTextStyleChanged()
{
    // While this is set, cmbFontChange and cmbFontSizeClick apply nothing, so the caret's style is
    // not written back into the text. It has to be reset before the method ends, or both boxes
    // would stop working.
    Ignore_Memo_Changes = true;
    const QTextCharFormat style = rve->currentCharFormat();
    const QTextDocument &document = *rve->document();
    // A family that is not in the list gives -1, which leaves the box without a choice.
    cmbFont->setCurrentIndex(cmbFont->findText(familyOf(style, document)));
    // Whole sizes show without decimals: 12.0 gives "12" and 10.5 gives "10.5".
    cmbFontSize->setEditText(QString::number(pointSizeOf(style, document)));
    DoBoldL->setChecked(style.fontWeight() >= QFont::DemiBold);
    DoItalicsL->setChecked(style.fontItalic());
    DoUnderL->setChecked(style.fontUnderline());
    Ignore_Memo_Changes = false;
}

void TOxalFormattedEdit::rveCurParaStyleChanged()
{
    // SetAlignmentToUI checks one button and unchecks none, so all four are cleared first. With
    // several paragraphs selected, the one holding the caret is shown.
    for (TOxalAction *action : alignmentActions())
        action->setChecked(false);
    SetAlignmentToUI(rve->textCursor().blockFormat().alignment());
}

// Returns a copy of style with only the properties of this conversion changed, so text of mixed
// styles keeps its other differences. The new values come from the buttons and members, which the
// caller must set beforehand.
QTextCharFormat TOxalFormattedEdit::rveStyleConversion(const QTextCharFormat &style, int conversion) const
{
    QTextCharFormat copy = style;
    switch (conversion) {
    case tcBold:
        // A click has already switched the button when its action is triggered, so isChecked is
        // the state wanted. With bold switched off, a bold 14 point piece loses its weight and
        // stays at 14.
        setFlag(copy, QTextFormat::FontWeight, DoBoldL->isChecked(), int(QFont::Bold));
        break;
    case tcItalic:
        setFlag(copy, QTextFormat::FontItalic, DoItalicsL->isChecked(), true);
        break;
    case tcUnderline:
        setFlag(copy, QTextFormat::TextUnderlineStyle, DoUnderL->isChecked(), int(QTextCharFormat::SingleUnderline));
        // The separate FontUnderline property goes too, leaving TextUnderlineStyle alone to say
        // whether the text is underlined.
        copy.clearProperty(QTextFormat::FontUnderline);
        break;
    case tcFontName:
        copy.setFontFamilies({FontName});
        break;
    case tcWholeFont: {
        const QFont &font = m_chosenFont.font;
        copy.setFontFamilies({font.family()});
        copy.setFontPointSize(font.pointSizeF());
        setFlag(copy, QTextFormat::FontWeight, font.bold(), int(QFont::Bold));
        setFlag(copy, QTextFormat::FontItalic, font.italic(), true);
        setFlag(copy, QTextFormat::TextUnderlineStyle, font.underline(), int(QTextCharFormat::SingleUnderline));
        // The colour may be invalid when the text had none of its own; the property is then
        // removed rather than set to black.
        setBrush(copy, QTextFormat::ForegroundBrush, m_chosenFont.color);
        break;
    }
    case tcFontSize:
        copy.setFontPointSize(FontSize);
        break;
    case tcColor:
        setBrush(copy, QTextFormat::ForegroundBrush, m_chosenColor);
        break;
    case tcBackColor:
        setBrush(copy, QTextFormat::BackgroundBrush, m_chosenColor);
        break;
    default:
        break;
    }
    return copy;
}

QTextBlockFormat TOxalFormattedEdit::rveParaStyleConversion(const QTextBlockFormat &style, int conversion) const
{
    QTextBlockFormat copy = style;
    switch (conversion) {
    case pcAlignment:
        copy.setAlignment(GetAlignmentFromUI());
        break;
    case pcIndentMore:
        // The margin grows by IndentStep but stops at MaxIndent.
        copy.setLeftMargin(qMin<qreal>(style.leftMargin() + IndentStep, MaxIndent));
        break;
    case pcIndentLess:
        // At zero the margin is removed instead of stored as 0, so the paragraph equals one that
        // was never indented.
        if (const qreal indent = qMax<qreal>(style.leftMargin() - IndentStep, 0); indent > 0)
            copy.setLeftMargin(indent);
        else
            copy.clearProperty(QTextFormat::BlockLeftMargin);
        break;
    case pcBackColor:
        setBrush(copy, QTextFormat::BackgroundBrush, m_chosenColor);
        break;
    default:
        break;
    }
    return copy;
}

void TOxalFormattedEdit::ApplyStyleConversion(int conversion)
{
    QTextCursor cursor = rve->textCursor();
    // With nothing selected, only the style of the text typed next at the caret changes.
    if (!cursor.hasSelection()) {
        rve->setCurrentCharFormat(rveStyleConversion(rve->currentCharFormat(), conversion));
        return;
    }
    // Collected before the first change, because setting formats splits and joins the fragments
    // that selectedRanges walks over. The positions stay right, as formatting does not move text.
    const QList<FormatRange> ranges = selectedRanges(cursor);
    // A cursor of its own does the work, so the user's selection stays as it is.
    QTextCursor editing(rve->document());
    // The edit block makes one undo step of all the pieces.
    editing.beginEditBlock();
    for (const FormatRange &range : ranges) {
        editing.setPosition(range.start);
        editing.setPosition(range.end, QTextCursor::KeepAnchor);
        // setCharFormat replaces the whole format, which is why each range brings its own. Merging
        // could add properties but not remove the ones that a conversion clears.
        editing.setCharFormat(rveStyleConversion(range.format, conversion));
    }
    editing.endEditBlock();
    // The selection and caret have not moved, so the buttons and boxes are refreshed directly.
    rveCurTextStyleChanged();
}

void TOxalFormattedEdit::ApplyParaStyleConversion(int conversion)
{
    const QTextCursor cursor = rve->textCursor();
    QTextDocument &document = *rve->document();
    // Without a selection both ends are the caret, so just its paragraph changes. Unlike
    // selectedRanges, this takes in a paragraph at whose very start the selection ends.
    const QTextBlock last = document.findBlock(cursor.selectionEnd());
    QTextCursor editing(&document);
    editing.beginEditBlock();
    for (QTextBlock block = document.findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        editing.setPosition(block.position());
        editing.setBlockFormat(rveParaStyleConversion(block.blockFormat(), conversion));
        // Tested after the change, so the last paragraph is converted as well.
        if (block == last)
            break;
    }
    editing.endEditBlock();
}

void TOxalFormattedEdit::takeFocus()
{
    if (isVisible())
        rve->setFocus();
}

void TOxalFormattedEdit::cmbFontChange()
{
    if (cmbFont->currentIndex() >= 0 && !Ignore_Memo_Changes) {
        // Stored first, because rveStyleConversion reads the family from FontName.
        FontName = cmbFont->currentText();
        ApplyStyleConversion(tcFontName);
    }
    takeFocus();
}

void TOxalFormattedEdit::cmbFontSizeClick()
{
    const QString text = cmbFontSize->currentText().trimmed();
    // An emptied box changes nothing, and neither does a call made while the caret's style is
    // being shown.
    if (!text.isEmpty() && !Ignore_Memo_Changes) {
        bool number = false;
        const int size = text.toInt(&number);
        // "14" gives 14; text that is not a whole number, such as "abc", gives 10.
        FontSize = number ? size : 10;
        ApplyStyleConversion(tcFontSize);
    }
    takeFocus();
}

void TOxalFormattedEdit::Apply_FontStyle(TOxalAction *action)
{
    ApplyStyleConversion(action->data().toInt());
}

// A click on the alignment already checked keeps it: the paragraph keeps
// its alignment instead of turning justified with no button checked.
void TOxalFormattedEdit::Apply_ParagJust(TOxalAction *action)
{
    // The click has already switched the button, so an unchecked one here is the one that was in
    // force before.
    if (!action->isChecked()) {
        action->setChecked(true);
        return;
    }
    // The old button has to be off before applying, since GetAlignmentFromUI takes the first
    // checked one: with left still checked, a click on centre would align to the left.
    for (TOxalAction *other : alignmentActions())
        if (other != action)
            other->setChecked(false);
    ApplyParaStyleConversion(pcAlignment);
}

// "Μετακίνηση Δεξιά" moves the paragraph right, away from the margin.
void TOxalFormattedEdit::DoIDentLExecute()
{
    ApplyParaStyleConversion(pcIndentMore);
}

void TOxalFormattedEdit::DoUniDentLExecute()
{
    ApplyParaStyleConversion(pcIndentLess);
}

// Starts the dialog with the font and colour at the caret, then gives the whole choice to the
// selection. Family, size, bold, italic, underline and colour are all replaced, even where the
// selected pieces differed.
void TOxalFormattedEdit::DoApplyFontLExecute()
{
    const QTextCharFormat style = rve->currentCharFormat();
    const QTextDocument &document = *rve->document();
    QFont font(familyOf(style, document));
    font.setPointSizeF(pointSizeOf(style, document));
    font.setBold(style.fontWeight() >= QFont::DemiBold);
    font.setItalic(style.fontItalic());
    font.setUnderline(style.fontUnderline());
    const std::optional<TOxalFontChoice> chosen = Dialogs.chooseFont({font, brushColor(style, QTextFormat::ForegroundBrush)});
    // A cancelled dialog leaves both the text and m_chosenFont as they were.
    if (!chosen)
        return;
    m_chosenFont = *chosen;
    ApplyStyleConversion(tcWholeFont);
}

void TOxalFormattedEdit::DoFontColorLExecute()
{
    const QColor current = brushColor(rve->currentCharFormat(), QTextFormat::ForegroundBrush);
    // Text without a colour of its own starts the dialog at black.
    const std::optional<QColor> chosen = Dialogs.chooseColor(current.isValid() ? current : QColor(Qt::black));
    if (!chosen)
        return;
    m_chosenColor = *chosen;
    ApplyStyleConversion(tcColor);
}

// Asks whether the background should be transparent: Yes means transparent, No opens the colour
// dialog, Cancel gives up. Returns true when m_chosenColor holds the answer, and false, leaving it
// untouched, when the user cancelled either dialog.
bool TOxalFormattedEdit::chooseBackground(const QString &question, const QColor &current)
{
    std::optional<QColor> chosen;
    switch (Dialogs.ask(BackgroundCaption, question + QLatin1Char('\n') + BackgroundChoice)) {
    case QMessageBox::Yes:
        // An optional that holds an invalid colour is a real answer, for which setBrush removes
        // the background. It differs from the empty optional of a cancelled dialog.
        chosen = QColor();
        break;
    case QMessageBox::No:
        chosen = Dialogs.chooseColor(current.isValid() ? current : QColor(Qt::white));
        break;
    default:
        break;
    }
    if (chosen)
        m_chosenColor = *chosen;
    return chosen.has_value();
}

void TOxalFormattedEdit::DoFontBackColorLExecute()
{
    // The current background is read at the caret, even when the selection holds several.
    if (chooseBackground(QStringLiteral("Θέλετε το φόντο του κειμένου να είναι διαφανές;"),
                         brushColor(rve->currentCharFormat(), QTextFormat::BackgroundBrush)))
        ApplyStyleConversion(tcBackColor);
}

void TOxalFormattedEdit::DoParagBackColorLExecute()
{
    // This one goes into the block format, so it fills the paragraph and leaves the background of
    // the characters alone.
    if (chooseBackground(QStringLiteral("Θέλετε το φόντο της παραγράφου να είναι διαφανές"),
                         brushColor(rve->textCursor().blockFormat(), QTextFormat::BackgroundBrush)))
        ApplyParaStyleConversion(pcBackColor);
}

// A command applied to several pieces or paragraphs comes back in one step, thanks to its edit
// block.
void TOxalFormattedEdit::DoUndoLExecute()
{
    rve->undo();
}

void TOxalFormattedEdit::DoRedoLExecute()
{
    rve->redo();
}

void TOxalFormattedEdit::SetAlignmentToUI(Qt::Alignment alignment)
{
    // Vertical flags are masked off before the test. What is neither centred, right nor justified,
    // including no horizontal flag at all, shows as left.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        DoJustCenterL->setChecked(true);
    else if (horizontal & Qt::AlignRight)
        DoJustRightL->setChecked(true);
    else if (horizontal & Qt::AlignJustify)
        DoJustFullL->setChecked(true);
    else
        DoJustLeftL->setChecked(true);
}

// Reads the buttons in a fixed order and gives justified when none is checked. Apply_ParagJust
// therefore keeps exactly one checked before a paragraph is changed.
Qt::Alignment TOxalFormattedEdit::GetAlignmentFromUI() const
{
    if (DoJustLeftL->isChecked())
        return Qt::AlignLeft;
    if (DoJustRightL->isChecked())
        return Qt::AlignRight;
    if (DoJustCenterL->isChecked())
        return Qt::AlignHCenter;
    return Qt::AlignJustify;
}

// The buttons treated as one exclusive group when connecting, clearing and switching, listed in
// the order in which the tool bar shows them.
QList<TOxalAction *> TOxalFormattedEdit::alignmentActions() const
{
    return {DoJustLeftL, DoJustCenterL, DoJustRightL, DoJustFullL};
}
