/*
 * Keeps the work timers across sessions by copying them to and from the in-memory table NowT, one
 * row for each timer, which is then stored to or restored from a file. Saving first brings the
 * clocks up to date and refills the table from nothing. Loading drops the present timers, creates
 * one for each row, reads customer names and file codes from the database, and only then sets each
 * timer counting or on break. A field added to one direction must be added to the other and to the
 * table's layout.
 */
#include "Vell_MChrono.h"

#include <OxalChrono.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FieldLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MemTableFile.h>

#include <QStringList>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

TOxalField &chronoField(const TOxalDataSet &table, const char *name)
{
    return table.fieldByName(QString::fromLatin1(name));
}

// The counterpart of Oxal_SetFieldDateOrNull in the save: an empty date comes back as 0, which for
// When2 means that the timer has no break.
TDateTime chronoWhen(const TOxalDataSet &table, const char *name)
{
    const TOxalField &field = chronoField(table, name);
    return field.isNull() ? 0 : Oxal_FromQDateTime(field.asDateTime());
}

} // namespace

// The columns in the order of the file's layout.
void TMChronoF::defineNowT()
{
    NowT = std::make_unique<TOxalDataSet>();
    NowT->addFields({{u"CH_KIND"_s, TOxalFieldType::Integer},
                     {u"CH_CASE"_s, TOxalFieldType::Integer},
                     {u"CH_CUST"_s, TOxalFieldType::Integer},
                     {u"CH_ENERG"_s, TOxalFieldType::Integer},
                     {u"CH_ENTYPE"_s, TOxalFieldType::Integer},
                     {u"CH_ANTI"_s, TOxalFieldType::Integer},
                     {u"CH_DURATION"_s, TOxalFieldType::Float},
                     {u"CH_START"_s, TOxalFieldType::DateTime},
                     {u"CH_BREAK"_s, TOxalFieldType::DateTime},
                     {u"CH_USER"_s, TOxalFieldType::Integer},
                     {u"CH_MEMO"_s, TOxalFieldType::Memo},
                     {u"CH_ACTIVE"_s, TOxalFieldType::Boolean}});
    NowT->open();
}

// The comments go into CH_MEMO too, so that a crash does not lose them.
void TMChronoF::SaveCurrentChronos(const QString &fileName)
{
    TickChronos();
    // The layout is made when the table is closed or has no columns; otherwise the present one is
    // used again.
    if (!NowT->isActive() || NowT->fieldCount() == 0)
        defineNowT();
    NowT->emptyTable();
    // Written from the last timer to the first, so timers A, B, C become rows C, B, A.
    for (auto chrono = m_chronos.rbegin(); chrono != m_chronos.rend(); ++chrono) {
        const TOxalChrono &clock = *(*chrono)->TheChrono;
        NowT->append();
        chronoField(*NowT, "CH_KIND").setInteger(clock.IntValue1);
        chronoField(*NowT, "CH_CASE").setInteger(clock.IntValue3);
        chronoField(*NowT, "CH_CUST").setInteger(clock.IntValue5);
        chronoField(*NowT, "CH_ENERG").setInteger(clock.IntValue4);
        chronoField(*NowT, "CH_ENTYPE").setInteger(clock.IntValue2);
        // Hours, minutes and seconds are packed into one number here, and Vell_SplitChronoDuration
        // takes them apart again in the load.
        chronoField(*NowT, "CH_DURATION").setFloat(
            Vell_ChronoDuration(clock.ChrHour(), clock.ChrMinute(), clock.ChrSecond()));
        Oxal_SetFieldDateOrNull(chronoField(*NowT, "CH_START"), clock.When1);
        Oxal_SetFieldDateOrNull(chronoField(*NowT, "CH_BREAK"), clock.When2);
        chronoField(*NowT, "CH_USER").setInteger(clock.IntValue6);
        chronoField(*NowT, "CH_MEMO").setString(clock.StrValue1);
        chronoField(*NowT, "CH_ACTIVE").setBoolean(clock.Active);
        // A refused row stops the save before the file is written, so the file is not replaced by
        // one with a timer missing.
        if (!NowT->post())
            throw TOxalDataSetError(NowT->lastError());
    }
    Oxal_StoreMemTableFile(*NowT, fileName);
}

void TMChronoF::LoadCurrentChronos(const QString &fileName)
{
    removeAll();
    Oxal_RestoreMemTableFile(*NowT, fileName);
    for (NowT->first(); !NowT->eof(); NowT->next()) {
        // The colours are provisional; colourByKind sets the right ones once the kind has been
        // read.
        TChronoRec &chrono = Create_OneChrono_Rec(BoundColour, TextColour);
        TOxalChrono &clock = *chrono.TheChrono;
        clock.IntValue1 = chronoField(*NowT, "CH_KIND").asInteger();
        clock.IntValue3 = chronoField(*NowT, "CH_CASE").asInteger();
        clock.IntValue5 = chronoField(*NowT, "CH_CUST").asInteger();
        clock.IntValue4 = chronoField(*NowT, "CH_ENERG").asInteger();
        clock.IntValue2 = chronoField(*NowT, "CH_ENTYPE").asInteger();
        clock.IntValue6 = chronoField(*NowT, "CH_USER").asInteger();
        clock.StrValue1 = chronoField(*NowT, "CH_MEMO").asString();
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        Vell_SplitChronoDuration(chronoField(*NowT, "CH_DURATION").asFloat(), hours, minutes, seconds);
        clock.SetChrHour(hours);
        clock.SetChrMinute(minutes);
        clock.SetChrSecond(seconds);
        clock.When1 = chronoWhen(*NowT, "CH_START");
        clock.When2 = chronoWhen(*NowT, "CH_BREAK");
        colourByKind(chrono);
        // Only the day of the start is kept, without its time.
        chrono.PanelDate = std::floor(clock.When1);
    }
    // Must come before the loop below, so that the hints are made with the names and codes already
    // in place.
    reReadCases();
    for (int index = 0; index < ChronoCount(); ++index) {
        TChronoRec &chrono = Chrono(index);
        Make_Hints(chrono);
        // Row and timer are paired by index. This holds because the list was emptied first and the
        // timers were created in row order.
        NowT->setPosition(index);
        if (chronoField(*NowT, "CH_ACTIVE").asBoolean()) {
            setCounting(chrono);
        } else {
            // The break time from the file is held aside and put back, so whatever setOnBreak does
            // to When2, the original moment of the break stays.
            const TDateTime breakTime = chrono.TheChrono->When2;
            setOnBreak(chrono, false);
            chrono.TheChrono->When2 = breakTime;
        }
    }
}

// The file keeps no names: a bound timer reads its customer's name and the
// case's file codes again.
void TMChronoF::reReadCases()
{
    auto *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    for (int index = 0; index < ChronoCount(); ++index) {
        TChronoRec &chrono = Chrono(index);
        TOxalChrono &clock = *chrono.TheChrono;
        // Only a bound timer that has a case is read again.
        if (clock.IntValue1 != ChronoKindBound || clock.IntValue3 == 0)
            continue;
        std::unique_ptr<TOxalKbmClientQuery> query(dm->NewQuery());
        // The left join still returns the case's file codes when its customer is not found.
        query->setSQL(u"select YP_ARC1, YP_ARC2, YP_CUST, SY_LNAME||' '||SY_FNAME CUST_NAME from T_YPOTHES "
                      "left join T_SYNALL on SY_ID=YP_CUST where YP_ID=?"_s);
        query->setParams({clock.IntValue3});
        query->OxalOpen();
        // A case no longer in the database leaves the timer with the values from the file.
        if (query->isEmpty())
            continue;
        chrono.YpArc1 = query->fieldByName(u"YP_ARC1"_s).asString();
        chrono.YpArc2 = query->fieldByName(u"YP_ARC2"_s).asString();
        clock.IntValue5 = query->fieldByName(u"YP_CUST"_s).asInteger();
        clock.StrValue2 = query->fieldByName(u"CUST_NAME"_s).asString();
    }
}
