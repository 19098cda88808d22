/*
 * Builds the designer's property panel: a stack of a hint and three forms, for an object, a band
 * and a page. The show methods copy a part's values into the fields and bring its form to the
 * front, with m_loading on so that the fields' signals are not taken for the user's edits. A
 * change by the user becomes a small function holding the new value, which goes with a caption to
 * objectEdited, bandEdited or pageEdited. The panel never changes the template itself. Values are
 * checked inside these functions, so a TOxalReportError reaches whoever applies the edit.
 */
#include "Oxal_ReportDesignProperties.h"

#include "Oxal_ReportError.h"
#include "Oxal_ReportRichText.h"

#include <Ek_RichText.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QShortcut>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The pages of m_stack by index; the constructor has to add them in this order.
enum FormIndex { NoForm, ObjectForm, BandForm, PageForm };

// Entry for entry the order of the choices in m_align, m_valign and m_barcodeKind: a combo index
// is used directly as an index here. A choice added to one has to be added to the other at the
// same place.
const Qt::Alignment Horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
const Qt::Alignment Vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
const TOxalBarcodeKind BarcodeKinds[] = {TOxalBarcodeKind::Code128A, TOxalBarcodeKind::Code128B,
                                         TOxalBarcodeKind::Code128C, TOxalBarcodeKind::EAN128A,
                                         TOxalBarcodeKind::EAN128B, TOxalBarcodeKind::Code39Extended};

// The place of the value in the array. A value not listed gives 0, so the combo box shows its
// first choice instead of going blank.
template <typename Value, std::size_t Size>
int indexIn(const Value (&values)[Size], Value value)
{
    for (std::size_t i = 0; i < Size; ++i) {
        if (values[i] == value)
            return int(i);
    }
    return 0;
}

int horizontalIndex(Qt::Alignment alignment)
{
    // An alignment holds both directions, so the other one is masked off before the search:
    // AlignRight | AlignVCenter is looked up as AlignRight and gives 2. With no horizontal flag
    // the result is 0, left.
    return indexIn(Horizontal, Qt::Alignment(alignment & Qt::AlignHorizontal_Mask));
}

int verticalIndex(Qt::Alignment alignment)
{
    return indexIn(Vertical, Qt::Alignment(alignment & Qt::AlignVertical_Mask));
}

double toCm(double units)
{
    return units / OxalReportUnitsPerCm;
}

double fromCm(double cm)
{
    return cm * OxalReportUnitsPerCm;
}

// The reverse of colourFrom: no colour is shown as empty text. A colour is written as "#rrggbb",
// without its opacity.
QString colourText(const QColor &colour)
{
    return colour.isValid() ? colour.name() : QString();
}

// Empty: none; anything else must name a colour.
QColor colourFrom(const QString &text)
{
    // Spaces alone count as empty. The invalid QColor returned is how the template says "no
    // colour".
    if (text.trimmed().isEmpty())
        return QColor();
    const QColor colour = QColor::fromString(text.trimmed());
    // The text goes into the message as typed, untrimmed, so that the user recognises it.
    if (!colour.isValid())
        throw TOxalReportError(u"Το «%1» δεν είναι χρώμα (γράψτε π.χ. navy ή #336699)"_s.arg(text));
    return colour;
}

void setChecked(QCheckBox *box, bool on)
{
    box->setChecked(on);
}

} // namespace

// The four pages are added in the order of FormIndex. The hint comes first, and as a stack shows
// its first page, the panel opens with it.
TOxalReportDesignProperties::TOxalReportDesignProperties(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_stack);
    auto *none = new QLabel(u"Επιλέξτε αντικείμενο, ζώνη ή σελίδα"_s);
    none->setWordWrap(true);
    none->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_stack->addWidget(none);
    m_stack->addWidget(buildObjectForm());
    m_stack->addWidget(buildBandForm());
    m_stack->addWidget(buildPageForm());
}

// A box running from -maximum to maximum; callers whose value cannot be negative raise the minimum
// afterwards. It only shows the number: turning centimetres into units is left to the code
// connected to it.
QDoubleSpinBox *TOxalReportDesignProperties::lengthBox(double maximum, const QString &suffix)
{
    auto *box = new QDoubleSpinBox;
    box->setRange(-maximum, maximum);
    // Millimetres get one decimal and steps of 1, anything else two decimals and steps of 0.1. The
    // frame width, which has no suffix, falls under the second case.
    box->setDecimals(suffix == u" mm"_s ? 1 : 2);
    box->setSingleStep(suffix == u" mm"_s ? 1 : 0.1);
    box->setSuffix(suffix);
    // valueChanged then waits until typing is finished. With tracking on, typing 12.5 would send
    // edits for 1 and 12 on the way.
    box->setKeyboardTracking(false);
    return box;
}

QComboBox *TOxalReportDesignProperties::choiceBox(const QStringList &choices)
{
    auto *box = new QComboBox;
    box->addItems(choices);
    return box;
}

// The gate for the object form's edits: nothing passes while showObject fills the fields, nor
// while no callback is set.
void TOxalReportDesignProperties::editObject(const QString &what, const ObjectEdit &edit)
{
    if (!m_loading && objectEdited)
        objectEdited(what, edit);
}

// Ties a box in centimetres to one measure of the rectangle. The edit writes this measure alone,
// so the others keep their full precision and do not pick up the rounding of their boxes.
void TOxalReportDesignProperties::onObjectLength(QDoubleSpinBox *box, const QString &what,
                                                 std::function<void(QRectF &, double)> set)
{
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, what, set](double cm) {
        // `set` is copied into the edit, which can thus be kept and run after this handler has
        // returned.
        editObject(what, [set, cm](TOxalReportObject &object) { set(object.rect, fromCm(cm)); });
    });
}

// `field` picks the colour of the object to write, so one handler serves both the fill and the
// frame.
void TOxalReportDesignProperties::onObjectColour(QLineEdit *edit, const QString &what,
                                                 std::function<QColor &(TOxalReportObject &)> field)
{
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, what, field] {
        // The text is read now and parsed when the edit is applied. A text that names no colour
        // throws there, before the assignment, and the object keeps its colour. Return also ends
        // editing when nothing was changed, so an edit may carry the value the object already has.
        const QString text = edit->text();
        editObject(what, [text, field](TOxalReportObject &object) { field(object) = colourFrom(text); });
    });
}

// The word processors' keys for bold, italic and underline, on the text
// chosen or on what is typed next.
void TOxalReportDesignProperties::addStyleKeys(QTextEdit *editor)
{
    const auto key = [editor](QKeySequence::StandardKey keys, const std::function<void(QTextCharFormat &, bool)> &set,
                              const std::function<bool(const QTextCharFormat &)> &isOn) {
        // WidgetShortcut limits the keys to the moments when this editor has the focus; elsewhere
        // in the window they keep their own meaning.
        auto *shortcut = new QShortcut(keys, editor, nullptr, nullptr, Qt::WidgetShortcut);
        // `set` and `isOn` are references that end with this call, so the handler holds copies.
        connect(shortcut, &QShortcut::activated, editor, [editor, set, isOn] {
            // Starts empty and gets one property, so that the merge leaves font, size and colour
            // of the text as they are. The state at the cursor decides for a whole selection, even
            // when it is mixed.
            QTextCharFormat format;
            set(format, !isOn(editor->currentCharFormat()));
            editor->mergeCurrentCharFormat(format);
        });
    };
    // Anything from Bold (700) up counts as bold, so the key turns a heavier weight to Normal.
    // DemiBold (600) counts as not bold and becomes Bold.
    key(
        QKeySequence::Bold, [](QTextCharFormat &format, bool on) { format.setFontWeight(on ? QFont::Bold : QFont::Normal); },
        [](const QTextCharFormat &format) { return format.fontWeight() >= QFont::Bold; });
    key(
        QKeySequence::Italic, [](QTextCharFormat &format, bool on) { format.setFontItalic(on); },
        [](const QTextCharFormat &format) { return format.fontItalic(); });
    key(
        QKeySequence::Underline, [](QTextCharFormat &format, bool on) { format.setFontUnderline(on); },
        [](const QTextCharFormat &format) { return format.fontUnderline(); });
}

// Makes the rows for every kind of object once; setObjectRowsFor then shows those that the kind
// uses. Fields are created first, rows added next and signals connected last, so the starting
// values set off no edits.
QWidget *TOxalReportDesignProperties::buildObjectForm()
{
    auto *page = new QWidget;
    m_objectForm = new QFormLayout(page);
    objectName = new QLineEdit;
    left = lengthBox(500, u" cm"_s);
    top = lengthBox(500, u" cm"_s);
    width = lengthBox(500, u" cm"_s);
    height = lengthBox(500, u" cm"_s);
    m_visible = new QCheckBox(u"Ορατό"_s);
    m_font = new QFontComboBox;
    m_fontSize = new QDoubleSpinBox;
    m_fontSize->setRange(1, 500);
    m_fontSize->setKeyboardTracking(false);
    m_bold = new QCheckBox(u"Έντονα"_s);
    m_italic = new QCheckBox(u"Πλάγια"_s);
    m_underline = new QCheckBox(u"Υπογράμμιση"_s);
    // The three boxes share one row, whose field is this widget. setObjectRowsFor reaches the row
    // through m_bold's parent, so m_bold has to stay directly inside it.
    auto *styleBox = new QWidget;
    auto *style = new QHBoxLayout(styleBox);
    style->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox *box : {m_bold, m_italic, m_underline})
        style->addWidget(box);
    m_fontColour = new QLineEdit;
    m_fillColour = new QLineEdit;
    m_frameColour = new QLineEdit;
    for (QLineEdit *edit : {m_fontColour, m_fillColour, m_frameColour})
        edit->setPlaceholderText(u"κανένα"_s);
    m_frameWidth = lengthBox(100, QString());
    // The width of a frame is kept as it is typed, without fromCm, and cannot be negative.
    m_frameWidth->setRange(0, 100);
    m_align = choiceBox({u"Αριστερά"_s, u"Κέντρο"_s, u"Δεξιά"_s, u"Πλήρης"_s});
    m_valign = choiceBox({u"Πάνω"_s, u"Μέση"_s, u"Κάτω"_s});
    // The index times 90 is the rotation, so the choices have to stay in steps of 90 degrees from
    // 0.
    m_rotation = choiceBox({u"0°"_s, u"90°"_s});
    m_wordWrap = new QCheckBox(u"Αναδίπλωση λέξεων"_s);
    m_html = new QCheckBox(u"Κείμενο HTML"_s);
    // The order has to be that of TOxalReportShapeKind, as index and enum value are cast to each
    // other both ways.
    m_shape = choiceBox({u"Ορθογώνιο"_s, u"Στρογγυλεμένο ορθογώνιο"_s, u"Έλλειψη"_s});
    m_barcodeKind = choiceBox({u"Code 128 A"_s, u"Code 128 B"_s, u"Code 128 C"_s, u"EAN 128 A"_s, u"EAN 128 B"_s,
                               u"Code 39 Extended"_s});
    m_showText = new QCheckBox(u"Κείμενο κάτω από τις γραμμές"_s);
    m_picture = new QLineEdit;
    m_picture->setPlaceholderText(u"μέσα στον φάκελο των εκτυπώσεων"_s);
    text = new QPlainTextEdit;
    // Tab leads on to the next field, as in the rest of the form, instead of going into the text.
    text->setTabChangesFocus(true);
    text->setMinimumHeight(70);
    richText = new QTextEdit;
    richText->setTabChangesFocus(true);
    richText->setMinimumHeight(70);
    richText->setToolTip(u"Ctrl+B έντονα, Ctrl+I πλάγια, Ctrl+U υπογράμμιση"_s);
    addStyleKeys(richText);
    subReportPage = new QLineEdit;
    // Text is applied by this button, not while typing, so a longer change goes through as one
    // edit.
    auto *applyText = new QPushButton(u"Εφαρμογή κειμένου"_s);

    m_objectForm->addRow(u"Όνομα"_s, objectName);
    m_objectForm->addRow(u"Αριστερά"_s, left);
    m_objectForm->addRow(u"Πάνω"_s, top);
    m_objectForm->addRow(u"Πλάτος"_s, width);
    m_objectForm->addRow(u"Ύψος"_s, height);
    m_objectForm->addRow(QString(), m_visible);
    m_objectForm->addRow(u"Γραμματοσειρά"_s, m_font);
    m_objectForm->addRow(u"Μέγεθος"_s, m_fontSize);
    m_objectForm->addRow(u"Στυλ"_s, styleBox);
    m_objectForm->addRow(u"Χρώμα γραμμάτων"_s, m_fontColour);
    m_objectForm->addRow(u"Χρώμα φόντου"_s, m_fillColour);
    m_objectForm->addRow(u"Χρώμα πλαισίου"_s, m_frameColour);
    m_objectForm->addRow(u"Πάχος πλαισίου"_s, m_frameWidth);
    m_objectForm->addRow(u"Οριζόντια στοίχιση"_s, m_align);
    m_objectForm->addRow(u"Κάθετη στοίχιση"_s, m_valign);
    m_objectForm->addRow(u"Περιστροφή"_s, m_rotation);
    m_objectForm->addRow(QString(), m_wordWrap);
    m_objectForm->addRow(QString(), m_html);
    m_objectForm->addRow(u"Σχήμα"_s, m_shape);
    m_objectForm->addRow(u"Είδος barcode"_s, m_barcodeKind);
    m_objectForm->addRow(QString(), m_showText);
    m_objectForm->addRow(u"Αρχείο εικόνας"_s, m_picture);
    m_objectForm->addRow(u"Σελίδα υποεκτύπωσης"_s, subReportPage);
    m_objectForm->addRow(u"Κείμενο"_s, text);
    m_objectForm->addRow(u"Κείμενο RTF"_s, richText);
    // Has to remain the last row: setObjectRowsFor finds the button by the row count, as it is
    // kept in no member.
    m_objectForm->addRow(QString(), applyText);

    connect(objectName, &QLineEdit::editingFinished, this, [this] {
        // Here and below the value is read before the edit is made, so the edit depends on no
        // widget and can be applied after the form shows something else.
        const QString name = objectName->text().trimmed();
        editObject(u"Όνομα"_s, [name](TOxalReportObject &object) { object.name = name; });
    });
    // Moving keeps the size, while setting width or height keeps the top left corner. For a
    // rectangle from 2 to 6, left 3 gives 3 to 7, and width 5 gives 2 to 7.
    onObjectLength(left, u"Θέση"_s, [](QRectF &rect, double value) { rect.moveLeft(value); });
    onObjectLength(top, u"Θέση"_s, [](QRectF &rect, double value) { rect.moveTop(value); });
    onObjectLength(width, u"Μέγεθος"_s, [](QRectF &rect, double value) { rect.setWidth(value); });
    onObjectLength(height, u"Μέγεθος"_s, [](QRectF &rect, double value) { rect.setHeight(value); });
    connect(m_visible, &QCheckBox::toggled, this, [this](bool on) {
        editObject(u"Ορατότητα"_s, [on](TOxalReportObject &object) { object.visible = on; });
    });
    // Only the family is taken from the font chosen; size and style come from their own fields.
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        const QString family = font.family();
        editObject(u"Γραμματοσειρά"_s, [family](TOxalReportObject &object) { object.font.name = family; });
    });
    connect(m_fontSize, &QDoubleSpinBox::valueChanged, this, [this](double size) {
        editObject(u"Γραμματοσειρά"_s, [size](TOxalReportObject &object) { object.font.size = size; });
    });
    connect(m_bold, &QCheckBox::toggled, this, [this](bool on) {
        editObject(u"Γραμματοσειρά"_s, [on](TOxalReportObject &object) { object.font.bold = on; });
    });
    connect(m_italic, &QCheckBox::toggled, this, [this](bool on) {
        editObject(u"Γραμματοσειρά"_s, [on](TOxalReportObject &object) { object.font.italic = on; });
    });
    connect(m_underline, &QCheckBox::toggled, this, [this](bool on) {
        editObject(u"Γραμματοσειρά"_s, [on](TOxalReportObject &object) { object.font.underline = on; });
    });
    // Not by onObjectColour, because letters always need a colour: empty text gives black here,
    // where fill and frame take it as none.
    connect(m_fontColour, &QLineEdit::editingFinished, this, [this] {
        const QString text = m_fontColour->text();
        editObject(u"Χρώμα"_s, [text](TOxalReportObject &object) {
            const QColor colour = colourFrom(text);
            object.font.color = colour.isValid() ? colour : QColor(Qt::black);
        });
    });
    onObjectColour(m_fillColour, u"Χρώμα"_s, [](TOxalReportObject &object) -> QColor & { return object.fillColor; });
    onObjectColour(m_frameColour, u"Πλαίσιο"_s, [](TOxalReportObject &object) -> QColor & { return object.frameColor; });
    connect(m_frameWidth, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        editObject(u"Πλαίσιο"_s, [value](TOxalReportObject &object) { object.frameWidth = value; });
    });
    // `activated` comes only from the user's choice, not from setCurrentIndex. It also comes when
    // the same entry is chosen again.
    connect(m_align, &QComboBox::activated, this, [this](int index) {
        editObject(u"Στοίχιση"_s, [index](TOxalReportObject &object) {
            // Replaces the horizontal half and keeps the vertical one: index 2 turns AlignLeft |
            // AlignVCenter into AlignRight | AlignVCenter.
            object.alignment = Horizontal[index] | (object.alignment & Qt::AlignVertical_Mask);
        });
    });
    connect(m_valign, &QComboBox::activated, this, [this](int index) {
        editObject(u"Στοίχιση"_s, [index](TOxalReportObject &object) {
            object.alignment = Vertical[index] | (object.alignment & Qt::AlignHorizontal_Mask);
        });
    });
    connect(m_rotation, &QComboBox::activated, this, [this](int index) {
        editObject(u"Περιστροφή"_s, [index](TOxalReportObject &object) { object.rotation = index * 90; });
    });
    connect(m_wordWrap, &QCheckBox::toggled, this, [this](bool on) {
        editObject(u"Αναδίπλωση"_s, [on](TOxalReportObject &object) { object.wordWrap = on; });
    });
    connect(m_html, &QCheckBox::toggled, this, [this](bool on) {
        editObject(u"HTML"_s, [on](TOxalReportObject &object) { object.html = on; });
    });
    connect(m_shape, &QComboBox::activated, this, [this](int index) {
        editObject(u"Σχήμα"_s, [index](TOxalReportObject &object) { object.shape = TOxalReportShapeKind(index); });
    });
    connect(m_barcodeKind, &QComboBox::activated, this, [this](int index) {
        editObject(u"Είδος barcode"_s, [index](TOxalReportObject &object) { object.barcodeKind = BarcodeKinds[index]; });
    });
    connect(m_showText, &QCheckBox::toggled, this, [this](bool on) {
        editObject(u"Barcode"_s, [on](TOxalReportObject &object) { object.barcodeShowsText = on; });
    });
    connect(m_picture, &QLineEdit::editingFinished, this, [this] {
        const QString name = m_picture->text().trimmed();
        editObject(u"Εικόνα"_s, [name](TOxalReportObject &object) { object.pictureName = name; });
    });
    connect(subReportPage, &QLineEdit::editingFinished, this, [this] {
        const QString name = subReportPage->text().trimmed();
        editObject(u"Σελίδα υποεκτύπωσης"_s, [name](TOxalReportObject &object) { object.subReportPage = name; });
    });
    connect(applyText, &QPushButton::clicked, this, [this] {
        // Two editors share this button, and m_objectKind, set when the object was shown, tells
        // which one is in view. Rich text goes back to RTF source, one character for each byte;
        // the other kinds take the plain text as it stands.
        const QString source = m_objectKind == TOxalReportObjectKind::RichText
            ? QString::fromLatin1(Ek_DocumentToRtf(*richText->document()))
            : text->toPlainText();
        editObject(u"Κείμενο"_s, [source](TOxalReportObject &object) { object.text = TOxalReportText(source); });
    });
    return page;
}

// The band form's counterpart of onObjectLength. It tests m_loading and the callback itself, since
// editObject serves objects only.
void TOxalReportDesignProperties::onBandLength(QDoubleSpinBox *box, const QString &what,
                                               std::function<void(TOxalReportBand &, double)> set)
{
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, what, set](double cm) {
        if (!m_loading && bandEdited)
            bandEdited(what, [set, cm](TOxalReportBand &band) { set(band, fromCm(cm)); });
    });
}

// Like the object form, it holds the rows of all kinds of band, and showBand picks among them.
// Signals are connected after the ranges are set, so narrowing a range sends no edit.
QWidget *TOxalReportDesignProperties::buildBandForm()
{
    auto *page = new QWidget;
    m_bandForm = new QFormLayout(page);
    m_bandName = new QLineEdit;
    m_bandHeight = lengthBox(500, u" cm"_s);
    // lengthBox allows negative values, which a height cannot take.
    m_bandHeight->setMinimum(0);
    m_bandVisible = new QCheckBox(u"Ορατή"_s);
    m_dataSet = new QComboBox;
    // Editable, so that a data set outside the list can be shown and typed.
    m_dataSet->setEditable(true);
    m_condition = new QLineEdit;
    parentBand = new QLineEdit;
    m_newPage = new QCheckBox(u"Κάθε ομάδα σε νέα σελίδα"_s);
    m_keepTogether = new QCheckBox(u"Κάθε εγγραφή με τις λεπτομέρειές της σε μία σελίδα"_s);
    m_columns = new QSpinBox;
    // A band has at least one column, so zero cannot be entered.
    m_columns->setRange(1, 100);
    m_columns->setKeyboardTracking(false);
    m_columnWidth = lengthBox(500, u" cm"_s);
    m_columnWidth->setMinimum(0);
    m_columnGap = lengthBox(500, u" cm"_s);
    m_columnGap->setMinimum(0);
    m_bandForm->addRow(u"Όνομα"_s, m_bandName);
    m_bandForm->addRow(u"Ύψος"_s, m_bandHeight);
    m_bandForm->addRow(QString(), m_bandVisible);
    m_bandForm->addRow(u"Τυπώνεται μετά τη ζώνη"_s, parentBand);
    m_bandForm->addRow(u"Σύνολο δεδομένων"_s, m_dataSet);
    m_bandForm->addRow(u"Συνθήκη ομάδας"_s, m_condition);
    m_bandForm->addRow(QString(), m_newPage);
    m_bandForm->addRow(QString(), m_keepTogether);
    m_bandForm->addRow(u"Στήλες"_s, m_columns);
    m_bandForm->addRow(u"Πλάτος στήλης"_s, m_columnWidth);
    m_bandForm->addRow(u"Απόσταση στηλών"_s, m_columnGap);

    // The gate for those band fields that are not lengths. The handlers below capture it by value,
    // as this variable ends with the method.
    auto edit = [this](const QString &what, const BandEdit &change) {
        if (!m_loading && bandEdited)
            bandEdited(what, change);
    };
    connect(m_bandName, &QLineEdit::editingFinished, this, [this, edit] {
        const QString name = m_bandName->text().trimmed();
        edit(u"Όνομα ζώνης"_s, [name](TOxalReportBand &band) { band.name = name; });
    });
    connect(parentBand, &QLineEdit::editingFinished, this, [this, edit] {
        const QString name = parentBand->text().trimmed();
        edit(u"Γονική ζώνη"_s, [name](TOxalReportBand &band) { band.parentBand = name; });
    });
    onBandLength(m_bandHeight, u"Ύψος ζώνης"_s, [](TOxalReportBand &band, double value) { band.height = value; });
    connect(m_bandVisible, &QCheckBox::toggled, this, [edit](bool on) {
        edit(u"Ορατότητα ζώνης"_s, [on](TOxalReportBand &band) { band.visible = on; });
    });
    connect(m_dataSet, &QComboBox::activated, this, [this, edit] {
        // The text and not the index, since the name may have been typed.
        const QString name = m_dataSet->currentText().trimmed();
        edit(u"Σύνολο δεδομένων"_s, [name](TOxalReportBand &band) {
            // Tested when the edit is applied, so the message goes the same way as the other
            // errors, and the throw comes before the band is changed.
            if (name.isEmpty())
                throw TOxalReportError(u"Η ζώνη δεδομένων θέλει σύνολο δεδομένων"_s);
            band.dataSetName = name;
        });
    });
    connect(m_condition, &QLineEdit::editingFinished, this, [this, edit] {
        const QString condition = m_condition->text();
        edit(u"Συνθήκη ομάδας"_s, [condition](TOxalReportBand &band) {
            // Compiled before the source is stored: should compiling throw, the band keeps its old
            // condition and the old text that belongs to it.
            band.condition = Oxal_CompileReportExpr(condition);
            band.conditionSource = condition;
        });
    });
    connect(m_newPage, &QCheckBox::toggled, this, [edit](bool on) {
        edit(u"Αλλαγή σελίδας"_s, [on](TOxalReportBand &band) { band.startNewPage = on; });
    });
    connect(m_keepTogether, &QCheckBox::toggled, this, [edit](bool on) {
        edit(u"Εγγραφή σε μία σελίδα"_s, [on](TOxalReportBand &band) { band.keepTogether = on; });
    });
    connect(m_columns, &QSpinBox::valueChanged, this, [edit](int columns) {
        edit(u"Στήλες"_s, [columns](TOxalReportBand &band) { band.columns = columns; });
    });
    onBandLength(m_columnWidth, u"Στήλες"_s, [](TOxalReportBand &band, double value) { band.columnWidth = value; });
    onBandLength(m_columnGap, u"Στήλες"_s, [](TOxalReportBand &band, double value) { band.columnGap = value; });
    return page;
}

// Page measures are kept in millimetres, so the value is passed on without fromCm, unlike those of
// objects and bands.
void TOxalReportDesignProperties::onPageLength(QDoubleSpinBox *box, const QString &what,
                                               std::function<void(TOxalReportPage &, double)> set)
{
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, what, set](double mm) {
        if (!m_loading && pageEdited)
            pageEdited(what, [set, mm](TOxalReportPage &page) {
                set(page, mm);
                // Tested after the change, as the new value has to be weighed against the other
                // measures. An edit that throws has therefore already altered the page it was
                // given, so it should be applied to a copy that can be dropped. Margins of 100 and
                // 110 on paper 210 wide are refused, 100 and 109 pass. Both directions are tested,
                // whichever measure was changed.
                if (page.paperWidth <= page.leftMargin + page.rightMargin
                    || page.paperHeight <= page.topMargin + page.bottomMargin)
                    throw TOxalReportError(u"Η σελίδα δεν έχει χώρο μέσα στα περιθώριά της"_s);
            });
    });
}

QWidget *TOxalReportDesignProperties::buildPageForm()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    m_pageName = new QLineEdit;
    m_paperWidth = lengthBox(2000, u" mm"_s);
    m_paperHeight = lengthBox(2000, u" mm"_s);
    // Replaces the negative minimum of lengthBox; paper is at least 10 mm each way.
    m_paperWidth->setMinimum(10);
    m_paperHeight->setMinimum(10);
    m_pageVisible = new QCheckBox(u"Ορατή"_s);
    form->addRow(u"Όνομα"_s, m_pageName);
    form->addRow(u"Πλάτος χαρτιού"_s, m_paperWidth);
    form->addRow(u"Ύψος χαρτιού"_s, m_paperHeight);
    // Left, top, right, bottom: the order of m_margins, which the connections below and showPage
    // rely on.
    const QString captions[] = {u"Περιθώριο αριστερά"_s, u"Περιθώριο πάνω"_s, u"Περιθώριο δεξιά"_s,
                                u"Περιθώριο κάτω"_s};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = lengthBox(1000, u" mm"_s);
        m_margins[i]->setMinimum(0);
        form->addRow(captions[i], m_margins[i]);
    }
    form->addRow(QString(), m_pageVisible);
    connect(m_pageName, &QLineEdit::editingFinished, this, [this] {
        const QString name = m_pageName->text().trimmed();
        if (!m_loading && pageEdited)
            pageEdited(u"Όνομα σελίδας"_s, [name](TOxalReportPage &page) { page.name = name; });
    });
    onPageLength(m_paperWidth, u"Χαρτί"_s, [](TOxalReportPage &page, double value) { page.paperWidth = value; });
    onPageLength(m_paperHeight, u"Χαρτί"_s, [](TOxalReportPage &page, double value) { page.paperHeight = value; });
    onPageLength(m_margins[0], u"Περιθώρια"_s, [](TOxalReportPage &page, double value) { page.leftMargin = value; });
    onPageLength(m_margins[1], u"Περιθώρια"_s, [](TOxalReportPage &page, double value) { page.topMargin = value; });
    onPageLength(m_margins[2], u"Περιθώρια"_s, [](TOxalReportPage &page, double value) { page.rightMargin = value; });
    onPageLength(m_margins[3], u"Περιθώρια"_s, [](TOxalReportPage &page, double value) { page.bottomMargin = value; });
    connect(m_pageVisible, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading && pageEdited)
            pageEdited(u"Ορατότητα σελίδας"_s, [on](TOxalReportPage &page) { page.visible = on; });
    });
    return page;
}

// Shows the rows that count for this kind and hides the rest. Name, position, size and visibility
// are not in the table, as they stay for every kind.
void TOxalReportDesignProperties::setObjectRowsFor(TOxalReportObjectKind kind)
{
    const bool memo = kind == TOxalReportObjectKind::Memo;
    const bool barcode = kind == TOxalReportObjectKind::Barcode;
    const bool shape = kind == TOxalReportObjectKind::Shape;
    const bool checkBox = kind == TOxalReportObjectKind::CheckBox;
    const bool rich = kind == TOxalReportObjectKind::RichText;
    // Kinds drawn with the object's own font. Rich text is not among them, as its fonts are inside
    // the RTF.
    const bool lettered = memo || barcode;
    const bool framed = memo || shape || checkBox || rich;
    // Kept for the text button, which reads either the plain or the rich editor by it.
    m_objectKind = kind;
    // Each widget is the field of its row, by which the form finds the row. A barcode has a fill
    // but no frame, a line a frame colour and width but no fill, and a check box a text although
    // it has no font rows.
    const QList<std::pair<QWidget *, bool>> rows = {
        {m_font, lettered},           {m_fontSize, lettered},  {m_bold, lettered},
        {m_fontColour, lettered},     {m_fillColour, framed || barcode},
        {m_frameColour, framed || kind == TOxalReportObjectKind::Line},
        {m_frameWidth, framed || kind == TOxalReportObjectKind::Line},
        {m_align, memo},              {m_valign, memo},        {m_rotation, lettered},
        {m_wordWrap, memo},           {m_html, memo},          {m_shape, shape},
        {m_barcodeKind, barcode},     {m_showText, barcode},   {m_picture, kind == TOxalReportObjectKind::Picture},
        {text, lettered || checkBox}, {richText, rich},   {subReportPage, kind == TOxalReportObjectKind::SubReport},
    };
    // m_bold stands for the whole style row: the form knows that row by the box around the three
    // check boxes, not by m_bold.
    for (const auto &[widget, shown] : rows)
        m_objectForm->setRowVisible(widget == m_bold ? static_cast<QWidget *>(m_bold->parentWidget()) : widget, shown);
    // The last row, the text button, goes with either of the two text editors.
    m_objectForm->setRowVisible(m_objectForm->rowCount() - 1, lettered || checkBox || rich);
}

void TOxalReportDesignProperties::showObject(const TOxalReportObject &object)
{
    // Setting a field sends the same signals as the user does. Without this flag, showing an
    // object would send edits back to it, with lengths rounded to two decimals.
    m_loading = true;
    objectName->setText(object.name);
    left->setValue(toCm(object.rect.left()));
    top->setValue(toCm(object.rect.top()));
    width->setValue(toCm(object.rect.width()));
    height->setValue(toCm(object.rect.height()));
    setChecked(m_visible, object.visible);
    m_font->setCurrentFont(QFont(object.font.name));
    // A value outside the range of its box is shown at the nearest limit. The object itself keeps
    // its value until the user edits the field.
    m_fontSize->setValue(object.font.size);
    setChecked(m_bold, object.font.bold);
    setChecked(m_italic, object.font.italic);
    setChecked(m_underline, object.font.underline);
    m_fontColour->setText(colourText(object.font.color));
    m_fillColour->setText(colourText(object.fillColor));
    m_frameColour->setText(colourText(object.frameColor));
    m_frameWidth->setValue(object.frameWidth);
    m_align->setCurrentIndex(horizontalIndex(object.alignment));
    m_valign->setCurrentIndex(verticalIndex(object.alignment));
    // Any rotation other than 90 is shown as 0°, and is changed only when the user chooses one.
    m_rotation->setCurrentIndex(object.rotation == 90 ? 1 : 0);
    setChecked(m_wordWrap, object.wordWrap);
    setChecked(m_html, object.html);
    m_shape->setCurrentIndex(int(object.shape));
    m_barcodeKind->setCurrentIndex(indexIn(BarcodeKinds, object.barcodeKind));
    setChecked(m_showText, object.barcodeShowsText);
    m_picture->setText(object.pictureName);
    // For rich text this is the raw RTF, in a row that setObjectRowsFor hides.
    text->setPlainText(object.text.source());
    // Only rich text is parsed, as the source of other kinds is no RTF. For those the editor keeps
    // its former contents, hidden.
    if (object.kind == TOxalReportObjectKind::RichText)
        OxalReportRichText::read(object.text.source(), *richText->document());
    subReportPage->setText(object.subReportPage);
    setObjectRowsFor(object.kind);
    m_stack->setCurrentIndex(ObjectForm);
    // Lowered last, once all fields are set; from here on changes count as the user's.
    m_loading = false;
}

// `dataSets` are the names offered in the list; the band's own name need not be among them.
void TOxalReportDesignProperties::showBand(const TOxalReportBand &band, const QStringList &dataSets)
{
    m_loading = true;
    const bool data = OxalReportIsDataBand(band.kind);
    const bool group = band.kind == TOxalReportBandKind::GroupHeader;
    m_bandName->setText(band.name);
    m_bandHeight->setValue(toCm(band.height));
    setChecked(m_bandVisible, band.visible);
    // Emptied first, or each band shown would add the names once more.
    m_dataSet->clear();
    m_dataSet->addItems(dataSets);
    // After addItems, which selects the first entry of an empty box. Because the box is editable,
    // a name missing from the list is shown too.
    m_dataSet->setCurrentText(band.dataSetName);
    m_condition->setText(band.conditionSource);
    parentBand->setText(band.parentBand);
    setChecked(m_newPage, band.startNewPage);
    setChecked(m_keepTogether, band.keepTogether);
    m_columns->setValue(band.columns);
    m_columnWidth->setValue(toCm(band.columnWidth));
    m_columnGap->setValue(toCm(band.columnGap));
    // Only data bands read a data set and print in columns. The casts give the list one element
    // type, as the widgets are of different classes.
    for (QWidget *widget : {static_cast<QWidget *>(m_dataSet), static_cast<QWidget *>(m_columns),
                            static_cast<QWidget *>(m_columnWidth), static_cast<QWidget *>(m_columnGap)})
        m_bandForm->setRowVisible(widget, data);
    // A condition and a new page for each group belong to group headers, the parent to child
    // bands, keeping a record together to master data. Hidden fields are filled all the same, so
    // they hold nothing from the band shown before.
    m_bandForm->setRowVisible(m_condition, group);
    m_bandForm->setRowVisible(parentBand, band.kind == TOxalReportBandKind::Child);
    m_bandForm->setRowVisible(m_newPage, group);
    m_bandForm->setRowVisible(m_keepTogether, band.kind == TOxalReportBandKind::MasterData);
    m_stack->setCurrentIndex(BandForm);
    m_loading = false;
}

void TOxalReportDesignProperties::showPage(const TOxalReportPage &page)
{
    m_loading = true;
    m_pageName->setText(page.name);
    m_paperWidth->setValue(page.paperWidth);
    m_paperHeight->setValue(page.paperHeight);
    // In the order of m_margins: left, top, right, bottom.
    const double margins[] = {page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin};
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setValue(margins[i]);
    setChecked(m_pageVisible, page.visible);
    m_stack->setCurrentIndex(PageForm);
    m_loading = false;
}

// Goes back to the hint. No field is changed, so m_loading is not needed, and the forms keep their
// last values until the next show call fills them.
void TOxalReportDesignProperties::showNothing()
{
    m_stack->setCurrentIndex(NoForm);
}
