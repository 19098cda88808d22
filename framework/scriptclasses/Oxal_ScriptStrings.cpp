#include "Oxal_ScriptStrings.h"

#include "Oxal_ScriptObjects.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

using TStringsValue = TOxalScriptValue;

// Lines end with CR LF as the office's scripts expect them.
const QString stringsLineBreak = QStringLiteral("\r\n");

TOxalScriptStringStore &stringsStore(const TOxalScriptCall &call)
{
    auto *strings = static_cast<TOxalScriptStrings *>(call.self);
    if (!strings || !strings->store() || !strings->store()->alive())
        OxalScriptObjects::accessViolation(call);
    return *strings->store();
}

int stringsIndex(const TOxalScriptCall &call, int argument, int limit)
{
    const qint64 index = call.arg(argument).toInteger();
    if (index < 0 || index >= limit)
        throw TOxalScriptRuntimeError(QStringLiteral("List index out of bounds (%1)").arg(index),
                                      QStringLiteral("EStringListError"));
    return int(index);
}

int stringsExisting(const TOxalScriptCall &call, const TOxalScriptStringStore &store, int argument = 0)
{
    return stringsIndex(call, argument, store.count());
}

TStringsValue stringsNil()
{
    return TStringsValue::object(nullptr, nullptr);
}

int stringsIndexOf(const TOxalScriptStringStore &store, const QString &text)
{
    for (int i = 0; i < store.count(); ++i) {
        if (store.item(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int stringsIndexOfName(const TOxalScriptStringStore &store, const QString &name)
{
    for (int i = 0; i < store.count(); ++i) {
        const QString item = store.item(i);
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals >= 0 && QStringView(item).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString stringsCommaItem(const QString &item)
{
    const bool plain = !item.isEmpty() && std::none_of(item.begin(), item.end(), [](QChar c) {
        return c <= QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"');
    });
    if (plain)
        return item;
    QString doubled = item;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// "a, "b c",d" → a | b c | d: commas or blanks part unquoted items.
QStringList stringsParseCommaText(const QString &text)
{
    QStringList parts;
    qsizetype at = 0;
    const qsizetype length = text.size();
    auto skipBlanks = [&] {
        while (at < length && text[at] <= QLatin1Char(' '))
            ++at;
    };
    skipBlanks();
    while (at < length) {
        QString part;
        if (text[at] == QLatin1Char('"')) {
            ++at;
            while (at < length) {
                if (text[at] == QLatin1Char('"')) {
                    if (at + 1 < length && text[at + 1] == QLatin1Char('"')) {
                        part += QLatin1Char('"');
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                part += text[at++];
            }
        } else {
            while (at < length && text[at] > QLatin1Char(' ') && text[at] != QLatin1Char(','))
                part += text[at++];
        }
        parts << part;
        skipBlanks();
        if (at < length && text[at] == QLatin1Char(',')) {
            ++at;
            skipBlanks();
            if (at == length)
                parts << QString();
        }
    }
    return parts;
}

void stringsReplaceAll(TOxalScriptStringStore &store, const QStringList &lines)
{
    store.clear();
    for (const QString &line : lines)
        store.insert(store.count(), line, stringsNil());
}

void stringsSort(const TOxalScriptCall &call, TOxalScriptStringStore &store)
{
    QCollator collator {QLocale(call.script->formatSettings().collation)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QString, TStringsValue>> rows;
    for (int i = 0; i < store.count(); ++i)
        rows.emplace_back(store.item(i), store.object(i));
    std::stable_sort(rows.begin(), rows.end(),
                     [&collator](const auto &a, const auto &b) { return collator.compare(a.first, b.first) < 0; });
    store.clear();
    for (const auto &row : rows)
        store.insert(store.count(), row.first, row.second);
}

void declareStringsEditing(TOxalScriptClass &cls)
{
    cls.addMethod(QStringLiteral("function Add(S: string): Integer"), [](TOxalScriptCall &call) {
           TOxalScriptStringStore &store = stringsStore(call);
           store.insert(store.count(), call.arg(0).toString(), stringsNil());
           return TStringsValue(store.count() - 1);
       })
        .addMethod(QStringLiteral("function AddObject(S: string; AObject: TObject): Integer"),
                   [](TOxalScriptCall &call) {
                       TOxalScriptStringStore &store = stringsStore(call);
                       store.insert(store.count(), call.arg(0).toString(), call.arg(1));
                       return TStringsValue(store.count() - 1);
                   })
        .addMethod(QStringLiteral("procedure Insert(Index: Integer; S: string)"), [](TOxalScriptCall &call) {
            TOxalScriptStringStore &store = stringsStore(call);
            store.insert(stringsIndex(call, 0, store.count() + 1), call.arg(1).toString(), stringsNil());
            return TStringsValue();
        })
        .addMethod(QStringLiteral("procedure Delete(Index: Integer)"), [](TOxalScriptCall &call) {
            TOxalScriptStringStore &store = stringsStore(call);
            store.remove(stringsExisting(call, store));
            return TStringsValue();
        })
        .addMethod(QStringLiteral("procedure Clear"), [](TOxalScriptCall &call) {
            stringsStore(call).clear();
            return TStringsValue();
        })
        .addMethod(QStringLiteral("function IndexOf(S: string): Integer"), [](TOxalScriptCall &call) {
            return TStringsValue(stringsIndexOf(stringsStore(call), call.arg(0).toString()));
        })
        .addMethod(QStringLiteral("function IndexOfName(Name: string): Integer"), [](TOxalScriptCall &call) {
            return TStringsValue(stringsIndexOfName(stringsStore(call), call.arg(0).toString()));
        })
        .addMethod(QStringLiteral("procedure Assign(Source: TPersistent)"), [](TOxalScriptCall &call) {
            TOxalScriptStringStore &store = stringsStore(call);
            const TOxalScriptClass *stringsClass = call.script->findClass(QStringLiteral("TStrings"));
            const TOxalScriptValue &source = call.arg(0);
            auto *other = static_cast<TOxalScriptStrings *>(source.objectPointer());
            if (!other || !source.objectClass() || !source.objectClass()->inheritsFrom(stringsClass))
                throw TOxalScriptRuntimeError(QStringLiteral("Cannot assign a %1 to a TStrings")
                                                  .arg(source.objectClass() ? source.objectClass()->name()
                                                                            : QStringLiteral("nil")),
                                              QStringLiteral("EConvertError"));
            if (!other->store() || !other->store()->alive())
                OxalScriptObjects::accessViolation(call);
            OxalScriptStrings::assign(store, *other->store());
            return TStringsValue();
        });
}

void declareStringsProperties(TOxalScriptClass &cls)
{
    cls.addProperty(QStringLiteral("property Count: Integer"),
                    [](TOxalScriptCall &call) { return TStringsValue(stringsStore(call).count()); })
        .addProperty(
            QStringLiteral("property Strings[Index: Integer]: string; default"),
            [](TOxalScriptCall &call) {
                TOxalScriptStringStore &store = stringsStore(call);
                return TStringsValue(store.item(stringsExisting(call, store)));
            },
            [](TOxalScriptCall &call) {
                TOxalScriptStringStore &store = stringsStore(call);
                store.setItem(stringsExisting(call, store), call.arg(1).toString());
                return TStringsValue();
            })
        .addProperty(
            QStringLiteral("property Objects[Index: Integer]: TObject"),
            [](TOxalScriptCall &call) {
                TOxalScriptStringStore &store = stringsStore(call);
                return store.object(stringsExisting(call, store));
            },
            [](TOxalScriptCall &call) {
                TOxalScriptStringStore &store = stringsStore(call);
                store.setObject(stringsExisting(call, store), call.arg(1));
                return TStringsValue();
            })
        .addProperty(
            QStringLiteral("property Values[Name: string]: string"),
            [](TOxalScriptCall &call) {
                TOxalScriptStringStore &store = stringsStore(call);
                const int index = stringsIndexOfName(store, call.arg(0).toString());
                if (index < 0)
                    return TStringsValue(QString());
                const QString item = store.item(index);
                return TStringsValue(item.mid(item.indexOf(QLatin1Char('=')) + 1));
            },
            [](TOxalScriptCall &call) {
                TOxalScriptStringStore &store = stringsStore(call);
                const QString name = call.arg(0).toString();
                const QString value = call.arg(1).toString();
                const int index = stringsIndexOfName(store, name);
                if (value.isEmpty()) { // as Delphi: an empty value removes the name
                    if (index >= 0)
                        store.remove(index);
                } else if (index >= 0) {
                    store.setItem(index, name + QLatin1Char('=') + value);
                } else {
                    store.insert(store.count(), name + QLatin1Char('=') + value, stringsNil());
                }
                return TStringsValue();
            })
        .addProperty(
            QStringLiteral("property Text: string"),
            [](TOxalScriptCall &call) {
                const QStringList all = OxalScriptStrings::items(stringsStore(call));
                return TStringsValue(all.isEmpty() ? QString() : all.join(stringsLineBreak) + stringsLineBreak);
            },
            [](TOxalScriptCall &call) {
                stringsReplaceAll(stringsStore(call), OxalScriptStrings::splitLines(call.arg(0).toString()));
                return TStringsValue();
            })
        .addProperty(
            QStringLiteral("property CommaText: string"),
            [](TOxalScriptCall &call) {
                QStringList all = OxalScriptStrings::items(stringsStore(call));
                std::transform(all.begin(), all.end(), all.begin(), stringsCommaItem);
                return TStringsValue(all.join(QLatin1Char(',')));
            },
            [](TOxalScriptCall &call) {
                stringsReplaceAll(stringsStore(call), stringsParseCommaText(call.arg(0).toString()));
                return TStringsValue();
            });
}

} // namespace

namespace OxalScriptStrings {

QStringList items(const TOxalScriptStringStore &store)
{
    QStringList all;
    for (int i = 0; i < store.count(); ++i)
        all << store.item(i);
    return all;
}

QStringList splitLines(const QString &text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) // the break after the last line ends it, adds none
        lines.removeLast();
    return lines;
}

void assign(TOxalScriptStringStore &target, const TOxalScriptStringStore &source)
{
    if (&target == &source)
        return;
    std::vector<std::pair<QString, TOxalScriptValue>> rows;
    for (int i = 0; i < source.count(); ++i)
        rows.emplace_back(source.item(i), source.object(i));
    target.clear();
    for (const auto &row : rows)
        target.insert(target.count(), row.first, row.second);
}

void declare(TOxalScript &script)
{
    script.addClass(QStringLiteral("EStringListError"), QStringLiteral("Exception"));
    script.addClass(QStringLiteral("TPersistent"));
    TOxalScriptClass &strings = script.addClass(QStringLiteral("TStrings"), QStringLiteral("TPersistent"));
    declareStringsEditing(strings);
    declareStringsProperties(strings);
    strings.addMethod(QStringLiteral("procedure Free"), [](TOxalScriptCall &call) {
        auto *list = static_cast<TOxalScriptStrings *>(call.self);
        stringsStore(call);
        if (!list->createdByScript())
            throw TOxalScriptRuntimeError(QStringLiteral("Cannot free a list that belongs to the program"),
                                          QStringLiteral("EInvalidOperation"));
        list->release();
        return TStringsValue();
    });
    script.addClass(QStringLiteral("TStringList"), QStringLiteral("TStrings"))
        .addMethod(QStringLiteral("constructor Create"),
                   [](TOxalScriptCall &call) { return TOxalScriptStrings::ownList(*call.script); })
        .addMethod(QStringLiteral("procedure Sort"), [](TOxalScriptCall &call) {
            stringsSort(call, stringsStore(call));
            return TStringsValue();
        });
}

} // namespace OxalScriptStrings
