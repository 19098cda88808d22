#pragma once

#include <Oxal_ScriptValue.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QObject;
class QPlainTextEdit;
class TOxalScript;
class TOxalScriptClass;

// Where the lines of a script's TStrings live: a list of its own, a memo's
// lines or a combo box's items. A store whose owner is gone answers false
// to alive(), and every member then raises EAccessViolation.
class TOxalScriptStringStore
{
public:
    virtual ~TOxalScriptStringStore() = default;
    virtual bool alive() const = 0;
    virtual int count() const = 0;
    virtual QString item(int index) const = 0;
    virtual void setItem(int index, const QString &text) = 0;
    virtual TOxalScriptValue object(int index) const = 0;
    virtual void setObject(int index, const TOxalScriptValue &object) = 0;
    virtual void insert(int index, const QString &text, const TOxalScriptValue &object) = 0;
    virtual void remove(int index) = 0;
    virtual void clear() = 0;
};

// What a script's TStrings value points to.
class TOxalScriptStrings
{
public:
    TOxalScriptStrings(std::unique_ptr<TOxalScriptStringStore> store, bool createdByScript)
        : m_store(std::move(store)), m_createdByScript(createdByScript) {}

    static TOxalScriptValue ownList(const TOxalScript &script);
    static TOxalScriptValue memoLines(const TOxalScript &script, QPlainTextEdit *memo);
    static TOxalScriptValue comboItems(TOxalScript &script, QComboBox *combo);
    // A list that `owner` keeps, read and written whole through its accessors.
    using LinesRead = std::function<QStringList()>;
    using LinesWrite = std::function<void(const QStringList &)>;
    static TOxalScriptValue objectLines(const TOxalScript &script, QObject *owner, LinesRead read, LinesWrite write);
    // The same as a TStringList, which the script still may not free.
    static TOxalScriptValue objectList(const TOxalScript &script, QObject *owner, LinesRead read, LinesWrite write);

    TOxalScriptStringStore *store() const { return m_store.get(); }
    // Only a list the script made may be freed; later uses are access violations.
    bool createdByScript() const { return m_createdByScript; }
    void release() { m_store.reset(); }

private:
    std::unique_ptr<TOxalScriptStringStore> m_store;
    bool m_createdByScript;
};

namespace OxalScriptStrings {

// TStrings and TStringList with their members.
void declare(TOxalScript &script);
// The items and objects of one list copied into another (Assign).
void assign(TOxalScriptStringStore &target, const TOxalScriptStringStore &source);
QStringList items(const TOxalScriptStringStore &store);
// Lines of a text as TStrings.Text reads them: CR LF, LF or CR end a line.
QStringList splitLines(const QString &text);

} // namespace OxalScriptStrings
