#pragma once

#include <QString>

class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;

// A record set built on the client, row by row (for scripts): the header
// row in T_RECSETS and one member row per record in T_RECSET_DET, written in
// one transaction. The set's ID is drawn when the builder is made; members
// carry temporary negative IDs until the database gives them their keys.
class TOxal_KbmMemRecSet
{
public:
    explicit TOxal_KbmMemRecSet(TOxal_ClientKbm_DM &ADataMod);
    virtual ~TOxal_KbmMemRecSet();
    TOxal_KbmMemRecSet(const TOxal_KbmMemRecSet &) = delete;
    TOxal_KbmMemRecSet &operator=(const TOxal_KbmMemRecSet &) = delete;

    void SetParams(const QString &ADescr, int ARecType, int Attr = 0, int AUserIns = 0, int ACateg = 0,
                   int AOwner = 0, int ADept = 0);
    // Writes the header fields into SetQ's current row (in edit or insert state).
    virtual void Fill_SetRecord();
    // ARecType 0 takes the set's type.
    void Add_DetailRecord(int ARec, int ARecType = 0, int AAttr = 1);
    // True when header and members were stored; otherwise AMsg says why and
    // nothing was stored.
    virtual bool Write2Disk(QString &AMsg, bool DoSilent = false);

    int SetID() const { return FSetID; }
    int GetRecs() const;
    int Recs() const { return GetRecs(); }

    TOxalKbmClientQuery &SetQ() { return *m_setQ; }
    TOxalKbmClientQuery &DetSetQ() { return *m_detSetQ; }

private:
    bool beforeDetailPost();
    int activeRecs() const;

    QString FDescr;
    int FSetID = -1;
    int FUserIns = 0;
    int FRecType = 0;
    int FAttr = 0;
    int FCateg = 0;
    int FOwner = 0;
    int FDept = 0;
    TOxal_ClientKbm_DM &FDataMod;
    TOxalKbmClientQuery *m_setQ;
    TOxalKbmClientQuery *m_detSetQ;
};
