#include "Oxal_ScriptStrings.h"

#include <Oxal_Script.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>

#include <utility>
#include <vector>

namespace {

// A TStringList's own lines with their objects.
class TOxalOwnStringStore : public TOxalScriptStringStore
{
public:
    bool alive() const override { return true; }
    int count() const override { return int(m_items.size()); }
    QString item(int index) const override { return m_items[size_t(index)].first; }
    void setItem(int index, const QString &text) override { m_items[size_t(index)].first = text; }
    TOxalScriptValue object(int index) const override { return m_items[size_t(index)].second; }
    void setObject(int index, const TOxalScriptValue &object) override { m_items[size_t(index)].second = object; }
    void insert(int index, const QString &text, const TOxalScriptValue &object) override
    {
        m_items.insert(m_items.begin() + index, {text, object});
    }
    void remove(int index) override { m_items.erase(m_items.begin() + index); }
    void clear() override { m_items.clear(); }

private:
    std::vector<std::pair<QString, TOxalScriptValue>> m_items;
};

// A memo's lines; they carry no objects.
class TOxalMemoStringStore : public TOxalScriptStringStore
{
public:
    explicit TOxalMemoStringStore(QPlainTextEdit *memo) : m_memo(memo) {}
    bool alive() const override { return m_memo; }
    int count() const override { return int(lines().size()); }
    QString item(int index) const override { return lines().at(index); }
    void setItem(int index, const QString &text) override
    {
        QStringList all = lines();
        all[index] = text;
        write(all);
    }
    TOxalScriptValue object(int) const override { return TOxalScriptValue::object(nullptr, nullptr); }
    void setObject(int, const TOxalScriptValue &) override {}
    void insert(int index, const QString &text, const TOxalScriptValue &) override
    {
        if (index == count() && index > 0) { // the usual log line: no rewrite of the whole text
            m_memo->appendPlainText(text);
            return;
        }
        QStringList all = lines();
        all.insert(index, text);
        write(all);
    }
    void remove(int index) override
    {
        QStringList all = lines();
        all.removeAt(index);
        write(all);
    }
    void clear() override { m_memo->clear(); }

private:
    QStringList lines() const
    {
        const QString text = m_memo->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    void write(const QStringList &all) { m_memo->setPlainText(all.join(QLatin1Char('\n'))); }

    QPointer<QPlainTextEdit> m_memo;
};

// A combo box's items; their objects are kept as the script's object handles
// beside each item, where the framework's combo keeps its integer objects.
class TOxalComboStringStore : public TOxalScriptStringStore
{
public:
    TOxalComboStringStore(TOxalScript &script, QComboBox *combo) : m_script(&script), m_combo(combo) {}
    bool alive() const override { return m_combo; }
    int count() const override { return m_combo->count(); }
    QString item(int index) const override { return m_combo->itemText(index); }
    void setItem(int index, const QString &text) override { m_combo->setItemText(index, text); }
    TOxalScriptValue object(int index) const override
    {
        return m_script->objectFromInteger(m_combo->itemData(index).toLongLong());
    }
    void setObject(int index, const TOxalScriptValue &object) override
    {
        m_combo->setItemData(index, m_script->objectToInteger(object));
    }
    void insert(int index, const QString &text, const TOxalScriptValue &object) override
    {
        const bool noSelection = m_combo->currentIndex() < 0;
        m_combo->insertItem(index, text, m_script->objectToInteger(object));
        if (noSelection) // adding items selects none of them
            m_combo->setCurrentIndex(-1);
    }
    void remove(int index) override { m_combo->removeItem(index); }
    void clear() override { m_combo->clear(); }

private:
    TOxalScript *m_script;
    QPointer<QComboBox> m_combo;
};

// A string list that a program object keeps (a query's SQL): every change
// writes the whole list back through the object's setter.
class TOxalObjectLinesStore : public TOxalScriptStringStore
{
public:
    TOxalObjectLinesStore(QObject *owner, TOxalScriptStrings::LinesRead read, TOxalScriptStrings::LinesWrite write)
        : m_owner(owner), m_read(std::move(read)), m_write(std::move(write)) {}
    bool alive() const override { return m_owner; }
    int count() const override { return int(m_read().size()); }
    QString item(int index) const override { return m_read().at(index); }
    void setItem(int index, const QString &text) override
    {
        QStringList lines = m_read();
        lines[index] = text;
        m_write(lines);
    }
    TOxalScriptValue object(int) const override { return TOxalScriptValue::object(nullptr, nullptr); }
    void setObject(int, const TOxalScriptValue &) override {}
    void insert(int index, const QString &text, const TOxalScriptValue &) override
    {
        QStringList lines = m_read();
        lines.insert(index, text);
        m_write(lines);
    }
    void remove(int index) override
    {
        QStringList lines = m_read();
        lines.removeAt(index);
        m_write(lines);
    }
    void clear() override { m_write(QStringList()); }

private:
    QPointer<QObject> m_owner;
    TOxalScriptStrings::LinesRead m_read;
    TOxalScriptStrings::LinesWrite m_write;
};

TOxalScriptValue scriptStringsValue(const TOxalScript &script, std::unique_ptr<TOxalScriptStringStore> store,
                                    const char *className, bool createdByScript)
{
    auto strings = std::make_shared<TOxalScriptStrings>(std::move(store), createdByScript);
    void *pointer = strings.get();
    return TOxalScriptValue::object(pointer, script.findClass(QLatin1String(className)), std::move(strings));
}

} // namespace

TOxalScriptValue TOxalScriptStrings::ownList(const TOxalScript &script)
{
    return scriptStringsValue(script, std::make_unique<TOxalOwnStringStore>(), "TStringList", true);
}

TOxalScriptValue TOxalScriptStrings::memoLines(const TOxalScript &script, QPlainTextEdit *memo)
{
    return scriptStringsValue(script, std::make_unique<TOxalMemoStringStore>(memo), "TStrings", false);
}

TOxalScriptValue TOxalScriptStrings::objectLines(const TOxalScript &script, QObject *owner, LinesRead read,
                                                 LinesWrite write)
{
    return scriptStringsValue(script, std::make_unique<TOxalObjectLinesStore>(owner, std::move(read), std::move(write)),
                              "TStrings", false);
}

TOxalScriptValue TOxalScriptStrings::objectList(const TOxalScript &script, QObject *owner, LinesRead read,
                                                LinesWrite write)
{
    return scriptStringsValue(script, std::make_unique<TOxalObjectLinesStore>(owner, std::move(read), std::move(write)),
                              "TStringList", false);
}

TOxalScriptValue TOxalScriptStrings::comboItems(TOxalScript &script, QComboBox *combo)
{
    return scriptStringsValue(script, std::make_unique<TOxalComboStringStore>(script, combo), "TStrings", false);
}
