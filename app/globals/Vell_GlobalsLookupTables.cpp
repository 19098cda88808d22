#include "VellGlobals.h"
#include "Vell_EnTypeRights.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

void TVellGlobF::defineLookupTables()
{
    using T = TOxalFieldType;
    Comm1T->addFields({{QStringLiteral("CU_ID"), T::Integer},
                       {QStringLiteral("CU_TREEKOD"), T::String, 12},
                       {QStringLiteral("CU_Descr"), T::WideString, 100},
                       {QStringLiteral("CU_GID"), T::Integer}});
    Comm1T->addIndex(QStringLiteral("CU_TREEKOD_IDX"), QStringLiteral("CU_TREEKOD"));
    Comm1T->open();
    Comm1T->setIndexName(QStringLiteral("CU_TREEKOD_IDX"));
    FltCrossCCET->setFilter([this](const TOxalDataSet &table) { return FltCrossCCETFilterRecord(table); });
    FltCrossCCET->setFiltered(true);
    AttachFltCrossCCET();
    Vell_Define_EnTypesRestr(*EnTypesRestrT);
}

bool TVellGlobF::FltCrossCCETFilterRecord(const TOxalDataSet &table) const
{
    return table.fieldByName(QStringLiteral("CCCET_CCET")).asInteger() == CCCET_ID_ForFiltering
        && table.fieldByName(QStringLiteral("CCCET_EXTCUST")).asInteger() == CCCET_EXTCUST_ForFiltering;
}

void TVellGlobF::AttachFltCrossCCET()
{
    FltCrossCCET->attachTo(*CrossCCET);
    FltCrossCCET->open();
}

void TVellGlobF::DetachFltCrossCCET()
{
    FltCrossCCET->close();
    FltCrossCCET->detach();
}
