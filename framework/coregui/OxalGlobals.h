#pragma once

#include "Oxal_FindFile.h"
#include "Oxal_NumVerbal.h"

#include <QObject>
#include <QString>

class TOxalDataSet;

// The globals form: never shown, the holder of the in-memory tables the whole
// client consults (users, roles, settings rows, field descriptions, the
// user's rights, templates, categories) and of the operations on them. The
// product derives its own from it, fills the tables after login, overrides
// the name look-ups, and stores the one instance in Appl_Info->Appl_GlobalsForm;
// the free functions below reach it there.
//
// Column names are matched without regard to case. Tables the product
// defines start closed and without fields; the others are designed here.
class TOxalGlobF : public QObject
{
    Q_OBJECT

public:
    explicit TOxalGlobF(QObject *parent = nullptr);
    ~TOxalGlobF() override;

    // Each look-up returns the name, or "???" when the ID is not in its table,
    // and leaves the ID found (or -1) in Appl_Info->Var_Arr[0] and the name in [1].
    virtual QString Get_UserName_ByID_Method(int id) = 0;
    virtual QString Get_RoleName_ByID_Method(int id) = 0;
    virtual bool Get_FieldDescr_Method(const QString &key, QString &Descr, QString &SDescr, int &itype, int &iattr,
                                       int &ilevel, int &udefid, bool &IsActive, int par1, int par2) = 0;
    virtual QString Get_TaxOffice_ByID_Method(int id) = 0;
    // DEPT_NAME of the row with DEPT_ID = id in DeptsT.
    virtual QString Get_DeptName_ByID_Method(int id);
    // The ID as decimal text.
    virtual QString Get_RecSetType_ByID_Method(int id);

    // Adds or updates the description of field `fn` of table `tn` in FieldsM
    // (by name alone when `tn` is empty); an existing row keeps its FID_ID.
    void AddEdit_One_MFieldRec(const QString &fn, const QString &tn, const QString &descr, int aid, int akind,
                               int attr, int ALev);
    void AddEdit_One_MFieldRec(const QString &fn, const QString &tn, const QString &descr, const QString &edescr,
                               int aid, int akind, int attr, int ALev);
    void Delete_One_MFieldRec(const QString &fn, const QString &tn);

    // Rebuilds TemplT and ExTemplT from the RTF and Excel template folders
    // (application list, then the user's), with descriptions from each
    // folder's list file. A list that cannot be read is reported and the
    // others still load.
    void Load_Templ_IntoMem();

    TOxalDataSet *const UserT;
    TOxalDataSet *const RolesT;
    TOxalDataSet *const DbIniT;   // open from creation, LOGIC_IDX active
    TOxalDataSet *const UsrLekT;
    TOxalDataSet *const FieldsM;
    TOxalDataSet *const PermT;    // SEL_ID, USE_I_QUERY, USE_I_INSERT, USE_I_UPDATE, USE_I_DELETE, SEL_DESCR
    TOxalDataSet *const TemplT;
    TOxalDataSet *const ExTemplT;
    TOxalDataSet *const VCategT;
    TOxalDataSet *const TaxOffT;
    TOxalDataSet *const DeptsT;   // DEPT_ID, DEPT_NAME

    // Numbers in words for the product's documents: genitive, a neuter free
    // noun, lower case, no unit word, "και" before the hundredths.
    TOxalNumVerbal EuroVerbal;
    TOxalNumVerbal NumVerb;

    // The search for linked files among the office's folders; the product
    // gives it its handlers.
    TOxalFindFile FindFileC;

protected:
    // A named table owned by the form.
    TOxalDataSet *NewTable(const char *name);

private:
    void addEditFieldRecord(const QString &fn, const QString &tn, const QString &descr, const QString *edescr,
                            int aid, int akind, int attr, int ALev);
    bool locateFieldRecord(const QString &fn, const QString &tn);
};

// Appl_Info->Appl_GlobalsForm, or nullptr when there is none.
TOxalGlobF *Oxal_GlobalsForm();

// Rights by selection ID in PermT: a right is granted only when its column
// holds exactly 1; a selection ID without a row grants nothing.
bool Perm_QueryAllowed(int SelID);
bool Perm_Allowed(int SelID);
bool Perm_InsertAllowed(int SelID);
bool Perm_UpdateAllowed(int SelID);
int Perm_QueryLevel(int SelID); // the raw query value; -1 without a row
void Perm_GetRights(int SelID, bool &Query, bool &Insert, bool &Update, bool &Delete);
void Perm_GetRightLevels(int SelID, int &Query, int &Insert, int &Update, int &Delete); // zeros without a row

// The look-ups of grid columns, reports and windows, through the form.
QString Get_UserName(int id);
QString Get_RoleName_ByID(int id);
QString Get_DeptName_ByID(int id);
// A field the dictionary does not hold gives false, its own name as the
// captions, kind 1 (text), level 100 and attribute 0. The lookup empties
// Oxal_cxFieldHint first; a description set other than the fields' own may
// fill it for the grids' header hint.
bool Get_FieldDescr(const QString &key, QString &Descr, QString &SDescr, int &itype, int &iattr, int &ilevel,
                    int &udefid, bool &IsActive, int par1);
extern QString Oxal_cxFieldHint;
QString Get_RecSetType_ByID(int id);

// Categories in VCategT.
QString Oxal_Get_VC_Descr(int ID);
void Oxal_Get_VC_TreeCodeDescr(int ID, QString &TreeCode, QString &Descr);
// The descriptions from the top ancestor down to the category, joined by Sep.
QString Oxal_Get_VC_PathDescr(int Categ, int ID, const QString &Sep);
QString Oxal_Get_VC_FullDescr(int ID);
