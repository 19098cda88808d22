/*
 * Keeps the originator and the responsible of a case as rows of AllV, told apart by CRY_KIND.
 * openOriginPicker notes in m_originPicked which of the two is being chosen, and takeOriginPick
 * reads that note when the answer lies in Appl_Info->Var_Arr. Fill_Originpanel shows the rows, and
 * Update_MTR_beforeSave carries the percentages back into them. The button's personID property
 * links screen and row: 0 there means that the row is to go.
 */
#include "Vell_YpRec.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_NumEdit.h>
#include <Vell_ApplInfo.h>
#include <Vell_Routes.h>

#include <QColor>
#include <QPalette>
#include <QPushButton>

#include <tuple>

using namespace Qt::StringLiterals;

// The originator and the case responsible of page 6: each a person row of
// its kind with a share, shown on its button beside its percentage.

void TYpRecF::openOriginPicker(bool originator)
{
    if (!IsInEdit)
        return;
    m_originPicked = originator;
    const QString caption = originator ? u"Ορισμός Originator Υπόθεσης"_s : u"Επιλογή Υπευθύνου Υπόθεσης"_s;
    constexpr int everyPartyKind = 1275;
    constexpr int selectOnly = 1;
    Vell_Routes().Persons.Vell_ShowPersonSearch.Run(caption, everyPartyKind, caption, selectOnly, this);
}

// The originator or responsible row of the picked person: the row of its
// kind edited, or a new one.
void TYpRecF::takeOriginPick()
{
    const auto &slot = Appl_Info->Var_Arr;
    const int kind = m_originPicked ? KindOriginator : KindResponsible;
    QPushButton *button = m_originPicked ? OriginB : RespB;
    TOxalNumEdit *percent = m_originPicked ? OriginPcEd : RespPcEd;
    const int id = slot[0].toInt();
    const int sykind = slot[2].toInt();
    // A handler is shown by the number in slot 5, not by the person ID: ID 310 with 12 in that
    // slot reads [12] and the name, while CRY_PERSON still gets 310.
    const int shown = sykind == KindHandler ? slot[5].toInt() : id;
    button->setProperty("personID", id);
    button->setText(u"[%1] %2"_s.arg(shown).arg(slot[1].toString()));
    button->setToolTip(button->text());
    if (AllV->locate(u"CRY_KIND"_s, kind)) {
        AllV->edit();
        // Just a row in RowRead turns to RowChanged; one added in this form keeps RowNew and is
        // not taken for a row that existed before.
        if (AllV->fieldByName(u"RECSTAT"_s).asInteger() == RowRead)
            AllV->fieldByName(u"RECSTAT"_s).setInteger(RowChanged);
    } else {
        AllV->append();
        AllV->fieldByName(u"CRY_ID"_s).setInteger(Get_NextNegRecID_ByForm());
        AllV->fieldByName(u"CRY_KIND"_s).setInteger(kind);
        AllV->fieldByName(u"CRY_YP"_s).setInteger(rec_id.toInt());
        AllV->fieldByName(u"RECSTAT"_s).setInteger(RowNew);
    }
    AllV->fieldByName(u"SERIAL_ID"_s).setInteger(shown);
    AllV->fieldByName(u"CRY_PERSON"_s).setInteger(id);
    AllV->fieldByName(u"PersonName"_s).setString(slot[1].toString());
    AllV->fieldByName(u"CRY_MAIN"_s).setString(u"+"_s);
    AllV->fieldByName(u"CRY_PCENT1"_s).setFloat(percent->Value());
    AllV->fieldByName(u"SYKIND"_s).setInteger(sykind);
    AllV->post();
}

void TYpRecF::showOriginRow(int kind, QPushButton *button, TOxalNumEdit *percent)
{
    // Without an open data set or a row of this kind the panel falls back to an empty state;
    // locate also moves AllV to the row read below.
    if (!AllV->isActive() || !AllV->locate(u"CRY_KIND"_s, kind)) {
        button->setProperty("personID", 0);
        button->setText(u"--"_s);
        button->setToolTip({});
        percent->SetValue(0);
        return;
    }
    const int person = AllV->fieldByName(u"CRY_PERSON"_s).asInteger();
    const bool user = AllV->fieldByName(u"SYKIND"_s).asInteger() == KindHandler;
    const int shown = user ? AllV->fieldByName(u"SERIAL_ID"_s).asInteger() : person;
    button->setProperty("personID", person);
    button->setText(u"[%1] %2"_s.arg(shown).arg(AllV->fieldByName(u"PersonName"_s).asString()));
    button->setToolTip(button->text());
    QPalette colours = button->palette();
    colours.setColor(QPalette::ButtonText, user ? QColor(0x80, 0, 0) : QColor(0, 0, 0x80));
    button->setPalette(colours);
    percent->SetValue(AllV->fieldByName(u"CRY_PCENT1"_s).asFloat());
}

void TYpRecF::Fill_Originpanel()
{
    // The buttons exist once the shares page is built, so a call before that does nothing.
    if (!EconomicPerCase || !OriginB)
        return;
    showOriginRow(KindOriginator, OriginB, OriginPcEd);
    showOriginRow(KindResponsible, RespB, RespPcEd);
}

// A row whose button holds a person takes its share; one whose person was
// cleared goes.
bool TYpRecF::Update_MTR_beforeSave()
{
    if (!EconomicPerCase)
        return true;
    const QList<std::tuple<int, QPushButton *, TOxalNumEdit *>> panels = {{KindOriginator, OriginB, OriginPcEd},
                                                                          {KindResponsible, RespB, RespPcEd}};
    for (const auto &[kind, button, percent] : panels) {
        // No row means there is no share to store, as takeOriginPick makes the row at the pick
        // itself.
        if (!AllV->locate(u"CRY_KIND"_s, kind))
            continue;
        if (button->property("personID").toInt() == 0) {
            AllV->deleteRecord();
            continue;
        }
        AllV->edit();
        // The percentage may have been typed after the pick, so it is read again here. A RowRead
        // row becomes RowChanged even when the share is the same.
        AllV->fieldByName(u"CRY_PCENT1"_s).setFloat(percent->Value());
        if (AllV->fieldByName(u"RECSTAT"_s).asInteger() == RowRead)
            AllV->fieldByName(u"RECSTAT"_s).setInteger(RowChanged);
        AllV->post();
    }
    return true;
}
