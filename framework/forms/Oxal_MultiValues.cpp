/*
 * Saves the values of a list of controls under text keys and restores them, using a settings file
 * section, a string holder or a string list. Three small adapters give these targets the same
 * calls, and one pair of templates does the work for all of them, choosing the kind of value by
 * the control's exact class. Only the IntObj pair works without them, on combo boxes alone.
 * Writing and reading must use the same controls, names and UseObjVal, or values land under other
 * keys or take another meaning.
 */
#include "Oxal_MultiValues.h"

#include "Oxal_BitBtn.h"
#include "Oxal_ButEdit.h"
#include "Oxal_DateEdit.h"
#include "Oxal_DateFromTo.h"
#include "Oxal_DateTime.h"
#include "Oxal_Edit.h"
#include "Oxal_EditWBtn.h"
#include "Oxal_FileDirEdit.h"
#include "Oxal_HTMLCheckBox.h"
#include "Oxal_HTMLRadioButton.h"
#include "Oxal_IniFiles.h"
#include "Oxal_NumEdit.h"
#include "Oxal_StdCtrls.h"
#include "OxalStrHlder.h"
#include "Oxal_StoredForms.h"
#include "Oxal_Strings.h"

namespace {

// Where the values go: a section of a settings file or a string holder.
class IniStore
{
public:
    // Keeps a reference to the file and a copy of the section name, so the file must outlive the
    // store. The templates take the store by value, and each copy still works on the same file.
    IniStore(TOxalIniFile &ini, const QString &section) : m_ini(ini), m_section(section) {}
    static constexpr bool KeepsButtonedEdit = true;
    void writeBool(const QString &key, bool v) { m_ini.WriteBool(m_section, key, v); }
    bool readBool(const QString &key, bool d) const { return m_ini.ReadBool(m_section, key, d); }
    void writeText(const QString &key, const QString &v) { m_ini.WriteString(m_section, key, v); }
    QString readText(const QString &key, const QString &d) const { return m_ini.ReadString(m_section, key, d); }
    void writeDate(const QString &key, TDateTime v) { m_ini.WriteDate(m_section, key, v); }
    TDateTime readDate(const QString &key, TDateTime d) const { return m_ini.ReadDate(m_section, key, d); }
    void writeNumber(const QString &key, double v) { m_ini.WriteFloat(m_section, key, v); }
    double readNumber(const QString &key, double d) const { return m_ini.ReadFloat(m_section, key, d); }
    void writeInteger(const QString &key, qint32 v) { m_ini.WriteInteger(m_section, key, v); }
    qint32 readInteger(const QString &key, qint32 d) const { return m_ini.ReadInteger(m_section, key, d); }
    void writeRange(const QString &key, const TOxalDateRangeValues &v) { m_ini.WriteDateFromTo(m_section, key, v); }
    TOxalDateRangeValues readRange(const QString &key, TDateTime from, TDateTime to, THowUseRange mode) const
    {
        TOxalDateRangeValues range;
        m_ini.ReadDateFromTo(m_section, key, range, from, to, mode);
        return range;
    }

private:
    TOxalIniFile &m_ini;
    QString m_section;
};

class HolderStore
{
public:
    explicit HolderStore(TOxalStrHolder &sh) : m_sh(sh) {}
    // Leaves TOxalEditWBtn controls out of string holders: the templates test this flag, and no
    // later branch fits that class, so such a control is not written and keeps its text on
    // reading.
    static constexpr bool KeepsButtonedEdit = false;
    void writeBool(const QString &key, bool v) { m_sh.SHWriteBool(key, v); }
    bool readBool(const QString &key, bool d) const { return m_sh.SHReadBool(key, d); }
    void writeText(const QString &key, const QString &v) { m_sh.SHWriteString(key, v); }
    QString readText(const QString &key, const QString &d) const { return m_sh.SHReadString(key, d); }
    void writeDate(const QString &key, TDateTime v) { m_sh.SHWriteDate(key, v); }
    TDateTime readDate(const QString &key, TDateTime d) const { return m_sh.SHReadDate(key, d); }
    void writeNumber(const QString &key, double v) { m_sh.SHWriteFloat(key, v); }
    double readNumber(const QString &key, double d) const { return m_sh.SHReadFloat(key, d); }
    void writeInteger(const QString &key, qint32 v) { m_sh.SHWriteInteger(key, v); }
    qint32 readInteger(const QString &key, qint32 d) const { return m_sh.SHReadInteger(key, d); }
    void writeRange(const QString &key, const TOxalDateRangeValues &v) { m_sh.SHWriteDateFromTo(key, v); }
    TOxalDateRangeValues readRange(const QString &key, TDateTime from, TDateTime to, THowUseRange mode) const
    {
        TOxalDateRangeValues range;
        m_sh.SHReadDateFromTo(key, range, mode, to, from);
        return range;
    }

private:
    TOxalStrHolder &m_sh;
};

class StringsStore
{
public:
    explicit StringsStore(TOxalStrings &sl) : m_sl(sl) {}
    static constexpr bool KeepsButtonedEdit = true;
    void writeBool(const QString &key, bool v) { m_sl.WriteBool(key, v); }
    bool readBool(const QString &key, bool d) const { return m_sl.ReadBool(key, d); }
    void writeText(const QString &key, const QString &v) { m_sl.WriteString(key, v); }
    QString readText(const QString &key, const QString &d) const { return m_sl.ReadString(key, d); }
    void writeDate(const QString &key, TDateTime v) { m_sl.WriteDate(key, v); }
    TDateTime readDate(const QString &key, TDateTime d) const { return m_sl.ReadDate(key, d); }
    void writeNumber(const QString &key, double v) { m_sl.WriteFloat(key, v); }
    double readNumber(const QString &key, double d) const { return m_sl.ReadFloat(key, d); }
    void writeInteger(const QString &key, qint32 v) { m_sl.WriteInteger(key, v); }
    qint32 readInteger(const QString &key, qint32 d) const { return m_sl.ReadInteger(key, d); }
    // A range is kept as one text under a single key, which readRange hands to
    // Oxal_StrToDateRange.
    void writeRange(const QString &key, const TOxalDateRangeValues &v) { m_sl.WriteString(key, Oxal_DateRangeToStr(v)); }
    TOxalDateRangeValues readRange(const QString &key, TDateTime from, TDateTime to, THowUseRange mode) const
    {
        return Oxal_StrToDateRange(m_sl.ReadString(key, QString()), from, to, mode);
    }

private:
    TOxalStrings &m_sl;
};

// Matches the class itself and not its subclasses, unlike qobject_cast: a class derived with its
// own Q_OBJECT has another meta object and gives null. A new subclass of a control therefore needs
// its own branch in both templates below. The control must not be null, since its meta object is
// read at once.
template <class Widget>
Widget *exactly(QWidget *control)
{
    return control->metaObject() == &Widget::staticMetaObject ? static_cast<Widget *>(control) : nullptr;
}

// Names may be shorter than the control list: with the one name Alpha and two controls, the first
// is stored under Alpha and the second under its object name. An empty name in the list is used as
// it is.
QString keyOf(const QWidget *control, const QStringList &Names, qsizetype i)
{
    return i < Names.size() ? Names.at(i) : control->objectName();
}

// An index outside the list clears the selection: with 3 entries 0 to 2 are selected, and 3 or -5
// becomes -1. This covers an index stored while the list was longer.
void selectByIndex(TOxalComboBox *combo, qint32 index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

TOxalDateRangeValues rangeOf(const TOxalDateFromTo *range)
{
    // Filled by position, so the order has to follow the fields of TOxalDateRangeValues.
    return {range->DateFrom(), range->DateTo(), range->HowUseRange()};
}

void setRange(TOxalDateFromTo *control, const TOxalDateRangeValues &range)
{
    control->SetDateFrom(range.DateFrom);
    control->SetDateTo(range.DateTo);
    control->SetHowUseRange(range.HowUseRange);
}

// Writes one key for each control of a known class and passes over the others. For a combo box
// UseObjVal chooses between the integer object of the selected entry and its index.
template <class Store>
void writeMultiVal(Store store, const QList<QWidget *> &Ctrls, const QStringList &Names, bool UseObjVal)
{
    for (qsizetype i = 0; i < Ctrls.size(); ++i) {
        QWidget *control = Ctrls.at(i);
        // A null control still takes up its position, so the names after it stay with their
        // controls.
        if (!control)
            continue;
        const QString key = keyOf(control, Names, i);
        if (auto *box = exactly<TOxalHTMLCheckBox>(control))
            store.writeBool(key, box->Checked());
        else if (auto *radio = exactly<TOxalHTMLRadioButton>(control))
            store.writeBool(key, radio->Checked());
        else if (auto *edit = exactly<TOxalEdit>(control))
            store.writeText(key, edit->text());
        else if (auto *buttoned = exactly<TOxalEditWBtn>(control); buttoned && Store::KeepsButtonedEdit)
            store.writeText(key, buttoned->text());
        else if (auto *butEdit = exactly<TOxalButEdit>(control))
            store.writeText(key, butEdit->Text());
        else if (auto *fileName = exactly<TOxalFilenameEdit>(control))
            store.writeText(key, fileName->Text());
        else if (auto *date = exactly<TOxalDateEdit>(control))
            store.writeDate(key, date->Date());
        else if (auto *number = exactly<TOxalNumEdit>(control))
            store.writeNumber(key, number->Value());
        else if (auto *range = exactly<TOxalDateFromTo>(control))
            store.writeRange(key, rangeOf(range));
        else if (auto *button = exactly<TOxalBitBtn>(control))
            store.writeInteger(key, button->IntValue);
        else if (auto *combo = exactly<TOxalComboBox>(control))
            store.writeInteger(key, UseObjVal ? combo->ObjSelectedAsInt() : combo->currentIndex());
    }
}

// Mirrors writeMultiVal branch by branch; a class added to one must be added to the other with the
// same kind of value. A date range takes no default from DefVals: today, today and oxalptBetween
// are passed instead.
template <class Store>
void readMultiVal(Store store, const QList<QWidget *> &Ctrls, const QStringList &Names, const QVariantList &DefVals,
                  bool UseObjVal)
{
    for (qsizetype i = 0; i < Ctrls.size(); ++i) {
        QWidget *control = Ctrls.at(i);
        if (!control)
            continue;
        const QString key = keyOf(control, Names, i);
        // Without a default the invalid QVariant converts to false, an empty text or 0. For a
        // combo box read by index a 0 means the first entry, so give -1 as the default to have
        // none selected.
        const QVariant given = i < DefVals.size() ? DefVals.at(i) : QVariant();
        if (auto *box = exactly<TOxalHTMLCheckBox>(control))
            box->SetChecked(store.readBool(key, given.toBool()));
        else if (auto *radio = exactly<TOxalHTMLRadioButton>(control))
            radio->SetChecked(store.readBool(key, given.toBool()));
        else if (auto *edit = exactly<TOxalEdit>(control))
            edit->setText(store.readText(key, given.toString()));
        else if (auto *buttoned = exactly<TOxalEditWBtn>(control); buttoned && Store::KeepsButtonedEdit)
            buttoned->setText(store.readText(key, given.toString()));
        else if (auto *butEdit = exactly<TOxalButEdit>(control))
            butEdit->SetText(store.readText(key, given.toString()));
        else if (auto *fileName = exactly<TOxalFilenameEdit>(control))
            fileName->SetText(store.readText(key, given.toString()));
        else if (auto *date = exactly<TOxalDateEdit>(control))
            date->SetDate(store.readDate(key, given.toDouble()));
        else if (auto *number = exactly<TOxalNumEdit>(control))
            number->SetValue(store.readNumber(key, given.toDouble()));
        else if (auto *range = exactly<TOxalDateFromTo>(control))
            setRange(range, store.readRange(key, Oxal_Today(), Oxal_Today(), oxalptBetween));
        else if (auto *button = exactly<TOxalBitBtn>(control))
            button->IntValue = store.readInteger(key, given.toInt());
        else if (auto *combo = exactly<TOxalComboBox>(control)) {
            // UseObjVal must be the one used for writing: an entry at index 2 with object 57 is
            // stored as 57 or as 2, and 57 read as an index in a list of 3 entries clears the
            // selection.
            const qint32 value = store.readInteger(key, given.toInt());
            if (UseObjVal)
                combo->SelectByObjAsInt(value, true);
            else
                selectByIndex(combo, value);
        }
    }
}

} // namespace

void Oxal_WriteMultiVal(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                        const QStringList &Names, bool UseObjVal)
{
    writeMultiVal(IniStore(ini, section), Ctrls, Names, UseObjVal);
}

void Oxal_ReadMultiVal(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                       const QStringList &Names, const QVariantList &DefVals, bool UseObjVal)
{
    readMultiVal(IniStore(ini, section), Ctrls, Names, DefVals, UseObjVal);
}

// Stores the same key and integer as Oxal_WriteMultiVal does for a combo box with UseObjVal set.
// Controls of other classes are skipped but still count for the names.
void Oxal_WriteMultiValIntObj(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                              const QStringList &Names)
{
    for (qsizetype i = 0; i < Ctrls.size(); ++i) {
        if (auto *combo = exactly<TOxalComboBox>(Ctrls.at(i)))
            ini.WriteInteger(section, keyOf(combo, Names, i), combo->ObjSelectedAsInt());
    }
}

void Oxal_ReadMultiValIntObj(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                             const QStringList &Names, const QVariantList &DefVals)
{
    for (qsizetype i = 0; i < Ctrls.size(); ++i) {
        auto *combo = exactly<TOxalComboBox>(Ctrls.at(i));
        if (!combo)
            continue;
        // A list of defaults that is too short gives 0, which is then looked for as an object
        // value.
        const qint32 fallback = i < DefVals.size() ? DefVals.at(i).toInt() : 0;
        combo->SelectByObjAsInt(ini.ReadInteger(section, keyOf(combo, Names, i), fallback), true);
    }
}

void Oxal_SHWriteMultiVal(TOxalStrHolder &SH, const QList<QWidget *> &Ctrls, const QStringList &Names)
{
    // Combo boxes go into a string holder by index; the false here and in the reading function
    // below must agree.
    writeMultiVal(HolderStore(SH), Ctrls, Names, false);
}

void Oxal_SHReadMultiVal(TOxalStrHolder &SH, const QList<QWidget *> &Ctrls, const QStringList &Names,
                         const QVariantList &DefVals)
{
    readMultiVal(HolderStore(SH), Ctrls, Names, DefVals, false);
}

void Oxal_SLWriteMultiVal(TOxalStrings &SL, const QList<QWidget *> &Ctrls, const QStringList &Names, bool UseObjVal)
{
    writeMultiVal(StringsStore(SL), Ctrls, Names, UseObjVal);
}

void Oxal_SLReadMultiVal(TOxalStrings &SL, const QList<QWidget *> &Ctrls, const QStringList &Names,
                         const QVariantList &DefVals, bool UseObjVal)
{
    // UseObjVal comes from the caller here, unlike with the string holder, and has to match the
    // writing call.
    readMultiVal(StringsStore(SL), Ctrls, Names, DefVals, UseObjVal);
}
