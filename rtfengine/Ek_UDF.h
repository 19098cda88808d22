#pragma once

#include "Ek_Value.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TEkBaseReport;
class TEkUDFList;

enum TEkUDFResultType : quint8 {
    udfrNone = 0,
    udfrTEkReportVariable = 1,
    udfrPicture = 2,
    udfrStream = 3,
};

// The handler of a user function: it reads the evaluated arguments and writes
// the result object prepared for its result type.
using TEkUDFOnCalculate =
    std::function<void(TEkBaseReport *sender, const TEkUDFArgs &args, int argCount, const EkValue &udfResult)>;

class TEkUDF {
public:
    explicit TEkUDF(TEkUDFList *list) : m_list(list) {}

    QString Name() const { return m_name; }
    QString DisplayName() const;
    // Refuses a name that the list already holds (ignoring letter case) and a
    // name that is not an identifier.
    void SetName(const QString &name);
    quint16 ArgMinCount() const { return m_argMin; }
    quint16 ArgMaxCount() const { return m_argMax; }
    void SetArgMinCount(quint16 value);
    void SetArgMaxCount(quint16 value);
    quint8 ResultType() const { return m_resultType; }
    void SetResultType(quint8 value) { m_resultType = value; }
    const TEkUDFOnCalculate &OnCalculate() const { return m_onCalculate; }
    void SetOnCalculate(TEkUDFOnCalculate handler) { m_onCalculate = std::move(handler); }

    // Copies everything as it is, without the checks of SetName.
    void Assign(const TEkUDF &source);

private:
    TEkUDFList *m_list;
    QString m_name;
    quint16 m_argMin = 0;
    quint16 m_argMax = 0;
    quint8 m_resultType = udfrTEkReportVariable;
    TEkUDFOnCalculate m_onCalculate;
};

class TEkUDFCollection {
public:
    explicit TEkUDFCollection(TEkUDFList *list) : m_list(list) {}

    TEkUDF *Add();
    TEkUDF *GetItem(int index) const { return m_items.at(size_t(index)).get(); }
    void SetItem(int index, const TEkUDF &value) { m_items.at(size_t(index))->Assign(value); }
    int count() const { return int(m_items.size()); }
    void assign(const TEkUDFCollection &other);

private:
    TEkUDFList *m_list;
    std::vector<std::unique_ptr<TEkUDF>> m_items;
};

class TEkUDFList {
public:
    TEkUDFList();
    ~TEkUDFList();
    TEkUDFList(const TEkUDFList &) = delete;
    TEkUDFList &operator=(const TEkUDFList &) = delete;

    static int Version() { return 311; }
    TEkUDFCollection &Functions() { return m_functions; }
    const TEkUDFCollection &Functions() const { return m_functions; }
    void SetFunctions(const TEkUDFCollection &functions) { m_functions.assign(functions); }
    int Count() const { return m_functions.count(); }
    // Index of the function whose trimmed, upper-cased name equals `name`'s; -1 when none.
    int FindFunction(const QString &name) const;

    // Reports are told when the list goes away, so that they forget it.
    void addWatcher(TEkBaseReport *report);
    void removeWatcher(TEkBaseReport *report);

private:
    TEkUDFCollection m_functions;
    std::vector<TEkBaseReport *> m_watchers;
};
