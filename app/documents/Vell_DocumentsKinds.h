#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// The window kinds of documents, printing and export; its windows join as
// they are built.
inline constexpr int VellKind_PrAttachedPrint = 171; // printing the attached files of an action list
inline constexpr int VellKind_PrAttachedCheck = 172; // checking them
inline constexpr int VellKind_PrExPersons = 304;    // the print of persons, key 0
inline constexpr int VellKind_PrExCases = 306;     // the print of cases, key 0
inline constexpr int VellKind_PrExEnerg = 309;     // the print of actions, key 0
inline constexpr int VellKind_PrExAPerson = 330;   // the print of one person, key the person
inline constexpr int VellKind_EditTempl = 617; // the template catalogue editor, key 0
// The modal picker of a document-template type; the courts merge window
// holds 850, and the picker is found by its kind while it is open.
inline constexpr int VellKind_AutoDocTypePicker = 849;
inline constexpr int VellKind_DikogSettings = 855;     // the document settings, key 0
inline constexpr int VellKind_AutoDocTypes = 856;      // the list of document-template types, key 0
inline constexpr int VellKind_AutoDocTypeCard = 857;   // a type's card, key the type ID (-1 new)
inline constexpr int VellKind_CaseAutoDocs = 858;      // the documents of a case, key the case ID
inline constexpr int VellKind_AutoDoc = 859;           // the earlier-generation composer, key the document ID (-1 new)
inline constexpr int VellKind_AutoDocV4 = 864;         // the composer of a document, key the document ID (-1 new)
inline constexpr int VellKind_EltaReports = 912;       // the postal reports, key 0
inline constexpr int VellKind_EltaSetDate = 913;       // the dispatch dates of postal codes, key 0
inline constexpr int VellKind_SelEnshType = 923;       // the stamp-type picker, key 0
inline constexpr int VellKind_OneEnEnshma = 924;       // the stamps of an action, key 0
inline constexpr int VellKind_SentInfo = 9999;         // the sent information of an action, key 0

inline const QList<TOxalWindowKind> &Vell_DocumentsKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_PrAttachedPrint", VellKind_PrAttachedPrint},
        {"VellKind_PrAttachedCheck", VellKind_PrAttachedCheck},
        {"VellKind_PrExPersons", VellKind_PrExPersons},
        {"VellKind_PrExCases", VellKind_PrExCases},
        {"VellKind_PrExEnerg", VellKind_PrExEnerg},
        {"VellKind_PrExAPerson", VellKind_PrExAPerson},
        {"VellKind_EditTempl", VellKind_EditTempl},
        {"VellKind_AutoDocTypePicker", VellKind_AutoDocTypePicker},
        {"VellKind_DikogSettings", VellKind_DikogSettings},
        {"VellKind_AutoDocTypes", VellKind_AutoDocTypes},
        {"VellKind_AutoDocTypeCard", VellKind_AutoDocTypeCard},
        {"VellKind_CaseAutoDocs", VellKind_CaseAutoDocs},
        {"VellKind_AutoDoc", VellKind_AutoDoc},
        {"VellKind_AutoDocV4", VellKind_AutoDocV4},
        {"VellKind_EltaReports", VellKind_EltaReports},
        {"VellKind_EltaSetDate", VellKind_EltaSetDate},
        {"VellKind_SelEnshType", VellKind_SelEnshType},
        {"VellKind_OneEnEnshma", VellKind_OneEnEnshma},
        {"VellKind_SentInfo", VellKind_SentInfo},
    };
    return kinds;
}
