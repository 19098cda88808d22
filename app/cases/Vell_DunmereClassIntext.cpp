/*
 * Turns the blocks of a bank action into tagged text and back, and loads them from the bank's
 * data. RecType picks one of six kinds and must be set before encoding, decoding or checking. Each
 * kind has a table of tags, and all but CACT a table of columns; writeTags, readTags and
 * readColumns walk them through member pointers, so a change of layout is made in the tables and
 * not in the methods. PropertyTable lists the fields for Properties and ZeroValues. Encoding
 * leaves its result in FClassText, and IsOk gathers its reasons in NotOkReason.
 */
#include "Vell_DunmereClassIntext.h"

#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>

#include <QDateTime>
#include <QStringList>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {
namespace dunmereText {

using T = TDunmereClassIntext;
using Member = T::Property::Member;

// Short names for the tables below. The values go unchanged to Write_Tag_Val and Read_Tag_Val, and
// columnValue switches on them too.
constexpr int Text = ΤOxalClassInText::TagText;
constexpr int Integer = ΤOxalClassInText::TagInteger;
constexpr int Number = ΤOxalClassInText::TagNumber;
constexpr int Date = ΤOxalClassInText::TagDate;

// One element of a block. The names that follow a code are written on its
// line, so they never get a line break of their own; a few of them are only
// there for the bank to read and are not read back.
struct BlockTag
{
    // Separate bits, so they can be combined: SameNotRead is 1 | 2 = 3 and sets both.
    enum Flag { NoLineBreak = 1, NotDecoded = 2 };
    const char *tag;
    int kind;
    // A pointer to the field, held in a variant. setValue converts to the field's own type, so the
    // kind must be one that converts to it.
    Member member;
    int flags = 0;
};

// One column of the bank's data and the value it fills; the kind says how
// the column is read.
struct BankColumn
{
    const char *column;
    int kind;
    Member member;
};

constexpr int Same = BlockTag::NoLineBreak;
constexpr int SameNotRead = BlockTag::NoLineBreak | BlockTag::NotDecoded;

// The order of the rows in a tag table is the order of the tags in the written text. Reading looks
// each tag up by its name. The names are part of stored texts, so renaming one makes older texts
// lose that value.
const BlockTag CactTags[] = {
    {"NEXT_DATE", Date, &T::NextDate},
    {"SXOLIA", Text, &T::Sxolia},
};

// The bailiff goes under BY_ATTRN, as the texts stored so far carry it.
const BlockTag ProTags[] = {
    {"PROPDESCR", Text, &T::PropDescr},        {"PRO_RESULT", Integer, &T::ProRes},
    {"LANDREG", Text, &T::LandReg},            {"BY_ATTRN", Integer, &T::DEP},
    {"DEPNAME", Text, &T::DEPName, Same},      {"VARHDESCR", Text, &T::BARHDescr},
    {"SXOLIA", Text, &T::Sxolia},              {"EST_VAL", Number, &T::EvalVal},
    {"EGGVARH_VAL", Number, &T::EggebarhVal},  {"EVAL_DATE", Date, &T::EvalDate},
    {"BYATTRN", Integer, &T::ByDikhg},         {"INFAVOR", Integer, &T::InFavorOf},
    {"VAROSTYPE", Integer, &T::barosType},     {"VAROSDESCR", Text, &T::BarosDescr},
    {"VAROSDATE", Date, &T::BarosDate},        {"VAROS_VAL", Number, &T::BarosVal},
    {"EXPENSE_VAL", Number, &T::Expense},      {"PROSHM_CODE", Integer, &T::ProshmCode},
};

// DEPName and DikhgName are written but not read back, so after ReadFromText they are empty while
// their codes in DEP and Dikhg are filled.
const BlockTag ExoTags[] = {
    {"EXOTYPE", Integer, &T::ExoType},
    {"DEP", Integer, &T::DEP},
    {"DEPNAME", Text, &T::DEPName, SameNotRead},
    {"ATTRN", Integer, &T::Dikhg},
    {"ATTRNNAME", Text, &T::DikhgName, SameNotRead},
    {"RECEIVER", Text, &T::Receiver},
    {"EXOTHROUGH", Text, &T::ExoThrough},
    {"EXOFAILWHY", Text, &T::ExoFailWhy},
    {"EPIDNUM", Text, &T::EpidNum},
    {"SXOLIA", Text, &T::Sxolia},
    {"EXO_VAL", Number, &T::Exoval},
    {"EXPENSE_VAL", Number, &T::Expense},
};

// Here the names are read back, unlike in ExoTags. ByDikhg goes under BYLAWATTRN, where the PRO,
// KTSX and AMN blocks use BYATTRN, so the tables can't share that row.
const BlockTag EpiTags[] = {
    {"ATTRN", Integer, &T::Dikhg},
    {"ATTRNNAME", Text, &T::DikhgName, Same},
    {"DEP", Integer, &T::DEP},
    {"DEPNAME", Text, &T::DEPName, Same},
    {"RECEIVER", Text, &T::Receiver},
    {"EPIDNUM", Text, &T::EpidNum},
    {"COURT", Integer, &T::Dikast},
    {"COURTNAME", Text, &T::DikastName},
    {"SXOLIA", Text, &T::Sxolia},
    {"BYLAWATTRN", Integer, &T::ByDikhg},
    {"EPIDP_VAL", Number, &T::EpiDPVal},
    {"EXPENSE_VAL", Number, &T::Expense},
};

const BlockTag KtsxTags[] = {
    {"CODERI", Text, &T::Ktsx_CodeRI},
    {"PROPCODE", Integer, &T::Ktsx_PropCode},
    {"AADUNMERE", Integer, &T::Ktsx_SeiraDunmere},
    {"DUNMERE_VAL", Number, &T::Ktsx_InFavorDunmereVal},
    {"ATTRN", Integer, &T::Dikhg},
    {"ATTRNNAME", Text, &T::DikhgName, Same},
    {"SYMB", Integer, &T::Symb},
    {"SYMBNAME", Text, &T::SymbName, Same},
    {"KTSX_POSEAP", Integer, &T::KtsxPosEAP},
    {"EPIDNUM", Text, &T::EpidNum},
    {"EXTCOURTNAME", Text, &T::ExtDikastName},
    {"SXOLIA", Text, &T::Sxolia},
    {"BYATTRN", Integer, &T::ByDikhg},
    {"KTSXPLEISTNUM", Text, &T::KtsxPleistNum},
    {"KTSX_PL1_VAL", Number, &T::KtsxVal1},
    {"KTSX_COMM_VAL", Number, &T::KtsxCommVal},
    {"KTSX_PLEIO", Integer, &T::KtsxPleio},
    {"EXPENSE_VAL", Number, &T::Expense},
};

// NoLineBreak acts by position: a flagged name lands on the line of whatever tag is written before
// it, so moving a row also changes which line a name shares.
const BlockTag AmnTags[] = {
    {"ATTRN", Integer, &T::Dikhg},
    {"DEP", Integer, &T::DEP},
    {"ATTRNNAME", Text, &T::DikhgName, Same},
    {"RECEIVER", Text, &T::Receiver},
    {"EXTATTRNNAME", Text, &T::ExtDikhgName},
    {"EPIDNUM", Text, &T::EpidNum},
    {"COURT", Integer, &T::Dikast},
    {"COURTNAME", Text, &T::DikastName, Same},
    {"DEPNAME", Text, &T::DEPName, Same},
    {"AMN_VAL", Number, &T::AMNVal},
    {"EXPENSE_VAL", Number, &T::Expense},
    {"BYATTRN", Integer, &T::ByDikhg},
    {"SXOLIA", Text, &T::Sxolia},
    {"AMNDIKDATE", Date, &T::AMNDikDate},
};

// Columns not listed are not read, and fields without a column, such as Expense and ProshmCode
// here, keep the value they had.
const BankColumn ProColumns[] = {
    {"PRO_6", Text, &T::LandReg},       {"PRO_8", Integer, &T::DEP},        {"PRO_9", Integer, &T::ProRes},
    {"PRO_10", Text, &T::PropDescr},    {"PRO_11", Text, &T::BARHDescr},    {"PRO_12", Text, &T::Sxolia},
    {"PRO_13", Number, &T::EvalVal},    {"PRO_14", Number, &T::EggebarhVal}, {"PRO_15", Date, &T::EvalDate},
    {"PRO_16", Integer, &T::ByDikhg},   {"PRO_18", Integer, &T::InFavorOf}, {"PRO_19", Integer, &T::barosType},
    {"PRO_20", Text, &T::BarosDescr},   {"PRO_21", Date, &T::BarosDate},    {"PRO_22", Number, &T::BarosVal},
};

const BankColumn ExoColumns[] = {
    {"EXO_4", Integer, &T::ExoType},   {"EXO_5", Integer, &T::Dikhg},    {"EXO_8", Text, &T::Receiver},
    {"EXO_9", Text, &T::ExoThrough},   {"EXO_10", Integer, &T::DEP},     {"EXO_11", Text, &T::ExoFailWhy},
    {"EXO_12", Text, &T::EpidNum},     {"EXO_14", Text, &T::Sxolia},     {"EXO_15", Number, &T::Exoval},
    {"EXO_16", Number, &T::Expense},
};

const BankColumn EpiColumns[] = {
    {"EPI_6", Integer, &T::Dikhg},     {"EPI_7", Integer, &T::DEP},      {"EPI_8", Text, &T::Receiver},
    {"EPI_9", Text, &T::EpidNum},      {"EPI_10", Integer, &T::Dikast},  {"EPI_12", Text, &T::Sxolia},
    {"EPI_13", Integer, &T::ByDikhg},  {"EPI_14", Number, &T::EpiDPVal}, {"EPI_15", Number, &T::Expense},
};

// The bank's data carries the auction's expense as a whole number.
const BankColumn KtsxColumns[] = {
    {"KTSX_6", Integer, &T::Dikhg},          {"KTSX_7", Integer, &T::KtsxPosEAP}, {"KTSX_8", Integer, &T::Symb},
    {"KTSX_9", Text, &T::EpidNum},           {"KTSX_11", Text, &T::KtsxPleistNum},
    {"KTSX_12", Text, &T::ExtDikastName},    {"KTSX_13", Text, &T::Sxolia},       {"KTSX_14", Integer, &T::ByDikhg},
    {"KTSX_15", Number, &T::KtsxVal1},       {"KTSX_16", Number, &T::KtsxCommVal},
    {"KTSX_17", Integer, &T::KtsxPleio},     {"KTSX_18", Integer, &T::Expense},
};

// None of the five column tables fills DEPName, DikhgName, SymbName or DikastName: just the codes
// are read. The names have to be set separately before encoding if the text is to show them.
const BankColumn AmnColumns[] = {
    {"AMN_6", Integer, &T::Dikhg},       {"AMN_7", Text, &T::Receiver},   {"AMN_8", Text, &T::ExtDikhgName},
    {"AMN_9", Text, &T::EpidNum},        {"AMN_11", Integer, &T::Dikast}, {"AMN_12", Integer, &T::DEP},
    {"AMN_13", Number, &T::AMNVal},      {"AMN_14", Number, &T::Expense}, {"AMN_15", Integer, &T::ByDikhg},
    {"AMN_16", Text, &T::Sxolia},        {"AMN_17", Date, &T::AMNDikDate},
};

// ZeroValues resets exactly the fields listed here, so a field left out would carry its value from
// one ReadFromText to the next. Each member used by the tag tables has its row. The kinds are
// those of Property, a different set from the tag kinds above.
const T::Property PropertyTable[] = {
    {"ClassText", T::Property::Text, &T::FClassText},
    {"RestText", T::Property::Text, &T::FResttext},
    {"AllText", T::Property::Text, &T::FAlltext},
    {"RecType", T::Property::Integer, &T::RecType},
    {"DoneDate", T::Property::DateTime, &T::DoneDate},
    {"EvalDate", T::Property::DateTime, &T::EvalDate},
    {"BarosDate", T::Property::DateTime, &T::BarosDate},
    {"AMNDikDate", T::Property::DateTime, &T::AMNDikDate},
    {"NextDate", T::Property::DateTime, &T::NextDate},
    {"Sxolia", T::Property::Text, &T::Sxolia},
    {"PropDescr", T::Property::Text, &T::PropDescr},
    {"BARHDescr", T::Property::Text, &T::BARHDescr},
    {"BarosDescr", T::Property::Text, &T::BarosDescr},
    {"Receiver", T::Property::Text, &T::Receiver},
    {"LandReg", T::Property::Text, &T::LandReg},
    {"ExoThrough", T::Property::Text, &T::ExoThrough},
    {"ExoFailWhy", T::Property::Text, &T::ExoFailWhy},
    {"EpidNum", T::Property::Text, &T::EpidNum},
    {"KtsxPleistNum", T::Property::Text, &T::KtsxPleistNum},
    {"DEPName", T::Property::Text, &T::DEPName},
    {"DikhgName", T::Property::Text, &T::DikhgName},
    {"SymbName", T::Property::Text, &T::SymbName},
    {"DikastName", T::Property::Text, &T::DikastName},
    {"EvalVal", T::Property::Float, &T::EvalVal},
    {"EggebarhVal", T::Property::Float, &T::EggebarhVal},
    {"BarosVal", T::Property::Float, &T::BarosVal},
    {"KtsxVal1", T::Property::Float, &T::KtsxVal1},
    {"AMNVal", T::Property::Float, &T::AMNVal},
    {"ExtDikhgName", T::Property::Text, &T::ExtDikhgName},
    {"ExtDikastName", T::Property::Text, &T::ExtDikastName},
    {"NotOkReason", T::Property::Text, &T::NotOkReason},
    {"Ktsx_CodeRI", T::Property::Text, &T::Ktsx_CodeRI},
    {"BarosKey", T::Property::Integer, &T::BarosKey},
    {"DEP", T::Property::Integer, &T::DEP},
    {"ProRes", T::Property::Integer, &T::ProRes},
    {"Dikhg", T::Property::Integer, &T::Dikhg},
    {"InFavorOf", T::Property::Integer, &T::InFavorOf},
    {"barosType", T::Property::Integer, &T::barosType},
    {"ExoType", T::Property::Integer, &T::ExoType},
    {"ByDikhg", T::Property::Integer, &T::ByDikhg},
    {"Dikast", T::Property::Integer, &T::Dikast},
    {"Symb", T::Property::Integer, &T::Symb},
    {"KtsxPleio", T::Property::Integer, &T::KtsxPleio},
    {"KtsxPosEAP", T::Property::Integer, &T::KtsxPosEAP},
    {"Ktsx_SeiraDunmere", T::Property::Integer, &T::Ktsx_SeiraDunmere},
    {"Ktsx_PropCode", T::Property::Integer, &T::Ktsx_PropCode},
    {"ProshmCode", T::Property::Integer, &T::ProshmCode},
    {"ActionID", T::Property::Integer, &T::ActionID},
    {"Exoval", T::Property::Float, &T::Exoval},
    {"Expense", T::Property::Float, &T::Expense},
    {"EpiDPVal", T::Property::Float, &T::EpiDPVal},
    {"KtsxCommVal", T::Property::Float, &T::KtsxCommVal},
    {"Ktsx_InFavorDunmereVal", T::Property::Float, &T::Ktsx_InFavorDunmereVal},
};

// The bank's action codes whose services and payment orders need the bailiff.
const QStringList EpiBailiffCodes = {u"999200130"_s, u"999200200"_s, u"999200210"_s};
// With these codes AMN_IsOk turns down a block whose DEP is 0; with others it asks for Dikhg
// alone.
const QStringList AmnBailiffCodes = {
    u"999500200"_s, u"999500205"_s, u"999500330"_s, u"999500340"_s, u"999500350"_s, u"999500450"_s,
    u"999500515"_s, u"999500550"_s, u"999500953"_s, u"999500956"_s, u"999500959"_s, u"999500962"_s,
    u"999500965"_s, u"999500968"_s, u"999500971"_s, u"999500974"_s, u"999500977"_s, u"999500980"_s,
};

// The table's kind, not the type of the field filled, decides how a cell is read: KTSX_18 is read
// as an integer and setValue then converts it for Expense. A kind without a case is read as text.
QVariant columnValue(const TOxalDataSet &dataSet, const BankColumn &column)
{
    const QString name = QString::fromLatin1(column.column);
    const TOxalField &field = dataSet.fieldByName(name);
    switch (column.kind) {
    case Integer: return field.asInteger();
    case Number: return field.asFloat();
    case Date: return T::ReadDateValue(dataSet, name);
    }
    return field.asString();
}

// Overwrites the listed members and zeroes nothing, so an object used for a second record keeps
// its other fields unless ZeroValues is called in between.
void readColumns(T &block, const TOxalDataSet &dataSet, std::span<const BankColumn> columns)
{
    for (const BankColumn &column : columns)
        block.setValue(column.member, columnValue(dataSet, column));
}

// Appends to FClassText without clearing it; EncodeTotext empties it first.
void writeTags(T &block, std::span<const BlockTag> tags, bool addCrBef)
{
    if (addCrBef)
        block.FClassText += u'\r';
    for (const BlockTag &tag : tags) {
        // With addCrBef, DEPNAME flagged Same gets true && !(1 & 1), which is false, while an
        // unflagged tag such as DEP gets true. Without addCrBef no tag asks for a break.
        const bool lineBreak = addCrBef && !(tag.flags & BlockTag::NoLineBreak);
        ΤOxalClassInText::Write_Tag_Val(block.FClassText, QString::fromLatin1(tag.tag), tag.kind,
                                        block.value(tag.member), lineBreak);
    }
}

// A tag marked NotDecoded leaves its member as it was, which after ReadFromText means zeroed.
void readTags(T &block, const QString &text, std::span<const BlockTag> tags)
{
    for (const BlockTag &tag : tags)
        if (!(tag.flags & BlockTag::NotDecoded))
            block.setValue(tag.member, ΤOxalClassInText::Read_Tag_Val(text, QString::fromLatin1(tag.tag), tag.kind));
}

} // namespace dunmereText
} // namespace

// The span views a table that lives as long as the program, so a caller may keep it.
std::span<const TDunmereClassIntext::Property> TDunmereClassIntext::Properties()
{
    return dunmereText::PropertyTable;
}

QVariant TDunmereClassIntext::value(const Property::Member &member) const
{
    // The lambda is instantiated for each pointer type in the variant, so one body serves texts,
    // numbers and dates alike.
    return std::visit([this](auto pointer) { return QVariant(this->*pointer); }, member);
}

void TDunmereClassIntext::setValue(const Property::Member &member, const QVariant &value)
{
    std::visit(
        [this, &value](auto pointer) {
            auto &field = this->*pointer;
            // An invalid QVariant, or one that can't be converted, gives a default value here: 0
            // or an empty text. ZeroValues relies on this.
            field = value.value<std::remove_reference_t<decltype(field)>>();
        },
        member);
}

void TDunmereClassIntext::ZeroValues()
{
    // RecType is in the table too, so the loop clears it. It is put back because the decoding that
    // follows needs it to choose the block.
    const qint32 recType = RecType;
    for (const Property &property : dunmereText::PropertyTable)
        setValue(property.member, QVariant());
    RecType = recType;
}

TDateTime TDunmereClassIntext::ReadDateValue(const TOxalDataSet &dataSet, const QString &column)
{
    // A null cell becomes 0 before any conversion is tried, so a missing date has one fixed value.
    const TOxalField &field = dataSet.fieldByName(column);
    return field.isNull() ? 0 : Oxal_FromQDateTime(field.asDateTime());
}

void TDunmereClassIntext::EncodeTotext(bool AddCrBef)
{
    // The block writers append, so old text must go first. An unlisted RecType therefore ends with
    // an empty text.
    FClassText.clear();
    switch (RecType) {
    case CACT: CACT_EnCodeToText(AddCrBef); break;
    case PRO: PRO_EnCodeToText(AddCrBef); break;
    case EXO: EXO_EnCodeToText(AddCrBef); break;
    case EPI: EPI_EnCodeToText(AddCrBef); break;
    case KTSX: KTSX_EnCodeToText(AddCrBef); break;
    case AMN: AMN_EnCodeToText(AddCrBef); break;
    }
    // A block asked to start on a new line doesn't start with one.
    FClassText = trimControlEnds(FClassText);
}

void TDunmereClassIntext::ReadFromText(const QString &S, bool AlsoRestText)
{
    // Comes first because FResttext is among the zeroed fields: filled earlier, it would be lost,
    // and without AlsoRestText it ends up empty. The text fields are cleared before S is read, so
    // S must not refer to one of this object's own.
    ZeroValues();
    if (AlsoRestText)
        FResttext = GetRestText(S);
    DecodeFromText(S);
}

void TDunmereClassIntext::DecodeFromText(const QString &S)
{
    // Zeroes nothing itself; ReadFromText does that beforehand. With an unlisted RecType the
    // fields stay as they are.
    switch (RecType) {
    case CACT: CACT_DecodeFromText(S); break;
    case PRO: PRO_DecodeFromText(S); break;
    case EXO: EXO_DecodeFromText(S); break;
    case EPI: EPI_DecodeFromText(S); break;
    case KTSX: KTSX_DecodeFromText(S); break;
    case AMN: AMN_DecodeFromText(S); break;
    }
}

bool TDunmereClassIntext::IsOk(const QString &ABankCode)
{
    // The block checks add to this text, so a reason from an earlier call would otherwise make a
    // good block fail.
    NotOkReason.clear();
    switch (RecType) {
    case CACT: CACT_IsOk(ABankCode); break;
    case PRO: PRO_IsOk(ABankCode); break;
    case EXO: EXO_IsOk(ABankCode); break;
    case EPI: EPI_IsOk(ABankCode); break;
    case KTSX: KTSX_IsOk(ABankCode); break;
    case AMN: AMN_IsOk(ABankCode); break;
    // An unlisted RecType is refused with NotOkReason left empty, which tells it apart from a
    // block that failed its check.
    default: return false;
    }
    return NotOkReason.isEmpty();
}

void TDunmereClassIntext::CACT_Read_From_CustDataset(const TOxalDataSet &)
{
    // There is no column table for this kind: the dataset is ignored and just the kind is set.
    RecType = CACT;
}

void TDunmereClassIntext::PRO_Read_From_CustDataset(const TOxalDataSet &dataSet)
{
    // The reader sets the kind itself, so the block can be encoded or checked right after without
    // the caller choosing it.
    RecType = PRO;
    dunmereText::readColumns(*this, dataSet, dunmereText::ProColumns);
}

void TDunmereClassIntext::EXO_Read_From_CustDataset(const TOxalDataSet &dataSet)
{
    RecType = EXO;
    dunmereText::readColumns(*this, dataSet, dunmereText::ExoColumns);
}

void TDunmereClassIntext::EPI_Read_From_CustDataset(const TOxalDataSet &dataSet)
{
    RecType = EPI;
    dunmereText::readColumns(*this, dataSet, dunmereText::EpiColumns);
}

// Ktsx_CodeRI, Ktsx_PropCode, Ktsx_SeiraDunmere and Ktsx_InFavorDunmereVal have no column here,
// yet KTSX_IsOk asks for all four. They have to come from a decoded text or be set by the caller.
void TDunmereClassIntext::KTSX_Read_From_CustDataset(const TOxalDataSet &dataSet)
{
    RecType = KTSX;
    dunmereText::readColumns(*this, dataSet, dunmereText::KtsxColumns);
}

void TDunmereClassIntext::AMN_Read_From_CustDataset(const TOxalDataSet &dataSet)
{
    RecType = AMN;
    dunmereText::readColumns(*this, dataSet, dunmereText::AmnColumns);
}

// Called directly, this and the other EnCode methods keep the leading line break and any text
// already in FClassText; EncodeTotext does the clearing and trimming.
void TDunmereClassIntext::CACT_EnCodeToText(bool AddCrBef)
{
    dunmereText::writeTags(*this, dunmereText::CactTags, AddCrBef);
}

void TDunmereClassIntext::PRO_EnCodeToText(bool AddCrBef)
{
    dunmereText::writeTags(*this, dunmereText::ProTags, AddCrBef);
}

void TDunmereClassIntext::EXO_EnCodeToText(bool AddCrBef)
{
    dunmereText::writeTags(*this, dunmereText::ExoTags, AddCrBef);
}

void TDunmereClassIntext::EPI_EnCodeToText(bool AddCrBef)
{
    dunmereText::writeTags(*this, dunmereText::EpiTags, AddCrBef);
}

void TDunmereClassIntext::KTSX_EnCodeToText(bool AddCrBef)
{
    dunmereText::writeTags(*this, dunmereText::KtsxTags, AddCrBef);
}

void TDunmereClassIntext::AMN_EnCodeToText(bool AddCrBef)
{
    dunmereText::writeTags(*this, dunmereText::AmnTags, AddCrBef);
}

void TDunmereClassIntext::CACT_DecodeFromText(const QString &S)
{
    dunmereText::readTags(*this, S, dunmereText::CactTags);
}

// Texts of other writers carry the bailiff under DEP, as the other blocks do.
void TDunmereClassIntext::PRO_DecodeFromText(const QString &S)
{
    dunmereText::readTags(*this, S, dunmereText::ProTags);
    // ProTags fills DEP from BY_ATTRN, and a 0 there counts as absent. If a text carries both
    // tags, BY_ATTRN wins unless it is 0.
    if (DEP == 0)
        DEP = Read_Tag_Val(S, u"DEP"_s, TagInteger).toInt();
}

void TDunmereClassIntext::EXO_DecodeFromText(const QString &S)
{
    dunmereText::readTags(*this, S, dunmereText::ExoTags);
}

void TDunmereClassIntext::EPI_DecodeFromText(const QString &S)
{
    dunmereText::readTags(*this, S, dunmereText::EpiTags);
}

void TDunmereClassIntext::KTSX_DecodeFromText(const QString &S)
{
    dunmereText::readTags(*this, S, dunmereText::KtsxTags);
}

void TDunmereClassIntext::AMN_DecodeFromText(const QString &S)
{
    dunmereText::readTags(*this, S, dunmereText::AmnTags);
}

// Nothing is required of this kind, so IsOk answers true for it whatever the bank code.
void TDunmereClassIntext::CACT_IsOk(const QString &)
{
}

void TDunmereClassIntext::PRO_IsOk(const QString &)
{
    // The two reasons exclude each other: result 0 reports the missing result, and result 1
    // without PropDescr the missing description. Other results pass without a description.
    if (ProRes == 0)
        NotOkReason += u"| Κενό Αποτέλεσμα"_s;
    if (ProRes == 1 && PropDescr.isEmpty())
        NotOkReason += u"| Κενή Περιγρ.Ακινήτου"_s;
}

// As with CACT, the empty check lets each block of this kind pass.
void TDunmereClassIntext::EXO_IsOk(const QString &)
{
}

void TDunmereClassIntext::EPI_IsOk(const QString &ABankCode)
{
    // DEP 0 fails with 999200130, for example, and passes with a code outside the list, so the
    // bank code has to match the listed form exactly.
    if (DEP == 0 && dunmereText::EpiBailiffCodes.contains(ABankCode))
        NotOkReason += u"| Κενός Κωδ.Δικ.Επ/τή"_s;
}

void TDunmereClassIntext::KTSX_IsOk(const QString &)
{
    // The five tests are independent and their reasons are joined, so the user sees all gaps at
    // once. An empty Ktsx_CodeRI and a zero KtsxVal1 alone give two reasons, each starting with "|
    // ".
    if (Ktsx_CodeRI.isEmpty())
        NotOkReason += u"| Κενός Κωδικός RI Ακινήτου"_s;
    if (Ktsx_PropCode == 0)
        NotOkReason += u"| Κενός Κωδικός Ακινήτου"_s;
    if (Ktsx_SeiraDunmere == 0)
        NotOkReason += u"| Κενή Σειρά Προσ.υπέρ Dunmere"_s;
    // An unset amount is exactly 0 after ZeroValues, so a plain comparison finds it.
    if (Ktsx_InFavorDunmereVal == 0)
        NotOkReason += u"| Κενό Ποσό Εγγρ.Προσημ.υπέρ Dunmere"_s;
    if (KtsxVal1 == 0)
        NotOkReason += u"| Κενή Τιμή Α Προσφοράς/Ποσό Πλειοδοσίας"_s;
}

void TDunmereClassIntext::AMN_IsOk(const QString &ABankCode)
{
    // Dikhg is required with every bank code, the bailiff just with the listed ones. Code
    // 999500200 with both at 0 gives both reasons, this one first.
    if (Dikhg == 0)
        NotOkReason += u"| Κενός Κωδ.Δικηγόρου"_s;
    if (DEP == 0 && dunmereText::AmnBailiffCodes.contains(ABankCode))
        NotOkReason += u"| Κενός Κωδ.Δικ.Επ/τή"_s;
}
