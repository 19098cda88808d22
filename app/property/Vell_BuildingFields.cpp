/*
 * Shows and edits the building columns of a data row: kind, address texts and measures. Fill and
 * Write find each column by a caller's prefix plus a fixed suffix, so one widget serves tables
 * that name the same columns differently. The suffix tables and the lists from texts() and
 * numbers() are matched by position, which ties their order together. User edits are announced
 * through the edited signal; the data row changes only when Write is called.
 */
#include "Vell_BuildingFields.h"

#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_NumEdit.h>
#include <Vell_PickerButtons.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// The text columns by suffix with the lengths the tables give them.
struct TBuildingText
{
    const char16_t *suffix;
    const char16_t *caption;
    int length;
};

// Must stay in the order of texts(): entry 2, CITY, is captioned and filled through CityE, the
// third edit there. The constructor gives the edits the same lengths, so a changed column length
// has to be changed in both places.
constexpr TBuildingText BuildingTexts[] = {
    {u"STREET", u"Οδός-Δ/νση:", 80}, {u"STREETNUM", u"No οδού", 10}, {u"CITY", u"Πόλη:", 60},
    {u"BLOCK", u"Οικ.Τετρ:", 30},    {u"FLOOR", u"Όροφος:", 30},      {u"ZIP", u"T.K:", 60},
    {u"KAEK", u"KAEK:", 25},
};

// Must stay in the order of numbers(), because Fill pairs the two by index: entry 3, BUILDYEAR,
// goes to BuildYearE.
const char16_t *const BuildingNumbers[] = {u"HOME_M2", u"LAND_M2", u"ANCILLARY", u"BUILDYEAR"};

} // namespace

// Two columns, the measures beside the address, so that the cards fit a
// small screen.
TVell_BuildingFields::TVell_BuildingFields(QWidget *parent) : QWidget(parent)
{
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *measures = new QFormLayout;
    auto *address = new QFormLayout;
    columns->addLayout(measures, 1);
    columns->addLayout(address, 1);
    KindB = new TOxalBitBtn(this);
    KindB->setObjectName(u"KindB"_s);
    measures->addRow(u"Είδος περιουσιακού Στοιχείου:"_s, KindB);
    connect(KindB, &QPushButton::clicked, this, &TVell_BuildingFields::kindClicked);
    HomeM2E = addNumber(u"HomeM2E"_s, 2);
    measures->addRow(u"Μ2 Οικίας:"_s, HomeM2E);
    LandM2E = addNumber(u"LandM2E"_s, 2);
    measures->addRow(u"M2 Oικοπέδου:"_s, LandM2E);
    AncillaryE = addNumber(u"AncillaryE"_s, 2);
    measures->addRow(u"M2 Βοηθητικών Χώρων:"_s, AncillaryE);
    BuildYearE = addNumber(u"BuildYearE"_s, 0);
    measures->addRow(u"Έτος Κτίσης:"_s, BuildYearE);
    StreetE = addText(u"StreetE"_s, 80);
    StreetNumE = addText(u"StreetNumE"_s, 10);
    CityE = addText(u"CityE"_s, 60);
    BlockE = addText(u"BlockE"_s, 30);
    FloorE = addText(u"FloorE"_s, 30);
    ZipE = addText(u"ZipE"_s, 60);
    KaekE = addText(u"KaekE"_s, 25);
    // texts() returns the member pointers, so it can be called only after all seven edits are
    // created.
    const QList<QLineEdit *> edits = texts();
    for (qsizetype i = 0; i < edits.size(); ++i)
        address->addRow(QString::fromUtf16(BuildingTexts[i].caption), edits.at(i));
    auto *creditor = new QGroupBox(this);
    auto *creditorForm = new QFormLayout(creditor);
    CreditorIdL = new QLabel(creditor);
    CreditorCodeL = new QLabel(creditor);
    creditorForm->addRow(u"Corvane R.E.ID:"_s, CreditorIdL);
    creditorForm->addRow(u"Corvane R.E.Code:"_s, CreditorCodeL);
    measures->addRow(creditor);
}

QLineEdit *TVell_BuildingFields::addText(const QString &name, int length)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    // textEdited fires for the user's typing but not for setText, so filling the texts from a row
    // does not announce them as edited.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { Q_EMIT edited(edit); });
    return edit;
}

TOxalNumEdit *TVell_BuildingFields::addNumber(const QString &name, int decimals)
{
    auto *edit = new TOxalNumEdit(this);
    edit->setObjectName(name);
    edit->SetDecimals(decimals);
    connect(edit, &TOxalNumEdit::OnChange, this, [this, edit] { Q_EMIT edited(edit); });
    return edit;
}

QList<QLineEdit *> TVell_BuildingFields::texts() const
{
    return {StreetE, StreetNumE, CityE, BlockE, FloorE, ZipE, KaekE};
}

QList<TOxalNumEdit *> TVell_BuildingFields::numbers() const
{
    return {HomeM2E, LandM2E, AncillaryE, BuildYearE};
}

// An inactive or empty row clears the fields instead of leaving the previous record's values: kind
// and numbers become 0, texts empty.
void TVell_BuildingFields::Fill(const TOxalDataSet &row, const QString &prefix, bool withAncillary)
{
    const bool filled = row.isActive() && !row.isEmpty();
    const auto column = [&](const char16_t *suffix) -> const TOxalField * {
        // With the prefix "P_" the suffix CITY reads the column P_CITY. The lookup gives null when
        // there is no row, so each use below tests for that first.
        return filled ? &row.fieldByName(prefix + QString::fromUtf16(suffix)) : nullptr;
    };
    SetKind(filled ? column(u"TYPE")->asInteger() : 0);
    const QList<QLineEdit *> edits = texts();
    for (qsizetype i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(filled ? column(BuildingTexts[i].suffix)->asString() : QString());
    const QList<TOxalNumEdit *> values = numbers();
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Without the ancillary measure its field shows 0 and its column is not looked up, so the
        // row need not have one.
        const bool shown = filled && (withAncillary || values.at(i) != AncillaryE);
        values.at(i)->SetValue(shown ? column(BuildingNumbers[i])->asFloat() : 0);
    }
}

// The row must already accept changes, as nothing here starts or posts an edit. Unlike Fill, this
// has no switch for the ancillary measure: all twelve columns are looked up, ANCILLARY included.
void TVell_BuildingFields::Write(TOxalDataSet &row, const QString &prefix) const
{
    const auto column = [&](const char16_t *suffix) -> TOxalField & {
        return row.fieldByName(prefix + QString::fromUtf16(suffix));
    };
    column(u"TYPE").setInteger(Kind());
    const QList<QLineEdit *> edits = texts();
    // Texts are trimmed on the way to the row, while the edits keep what was typed.
    for (qsizetype i = 0; i < edits.size(); ++i)
        column(BuildingTexts[i].suffix).setString(edits.at(i)->text().trimmed());
    column(u"HOME_M2").setFloat(HomeM2E->Value());
    column(u"LAND_M2").setFloat(LandM2E->Value());
    column(u"ANCILLARY").setFloat(AncillaryE->Value());
    column(u"BUILDYEAR").setInteger(int(BuildYearE->AsInteger()));
}

// These labels are set only here; Fill neither sets nor clears them, so a caller changing the
// record has to call this as well.
void TVell_BuildingFields::ShowCreditor(const QString &id, const QString &code)
{
    CreditorIdL->setText(id);
    CreditorCodeL->setText(code);
}

void TVell_BuildingFields::SetLocked(bool locked)
{
    // The button is disabled because it has no read-only state, whereas the read-only text edits
    // still let their text be selected and copied.
    KindB->setEnabled(!locked);
    for (QLineEdit *edit : texts())
        edit->setReadOnly(locked);
    for (TOxalNumEdit *edit : numbers())
        edit->setReadOnly(locked);
}

void TVell_BuildingFields::SetKind(int kindId)
{
    Vell_BtnShowVarCateg(KindB, kindId, true);
}

int TVell_BuildingFields::Kind() const
{
    // The button itself holds the chosen ID; there is no second copy to keep in step, and Write
    // takes the value from here.
    return KindB->IntValue;
}
