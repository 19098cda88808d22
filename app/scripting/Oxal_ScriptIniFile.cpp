/*
 * Gives scripts a settings file as the script classes TIniFile and TOxalIniFile, the second adding
 * typed values, dates and lists to the plain ones. Each settings member is declared by its Pascal
 * heading and bound to a small lambda that reads the arguments by position, calls the native file
 * and wraps the result as a script value. The shared path is addIniMember, which finds the file
 * behind the script object and runs the lambda inside Oxal_IniGuarded, where native exceptions
 * become script exceptions. The constructor and Free work on the script object registry instead,
 * which takes over the file object.
 */
#include "Oxal_ScriptIniFile.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_ScriptStrings.h>

namespace {
namespace scriptIni {

using TIniValue = TOxalScriptValue;
using TIniBody = std::function<TIniValue(TOxalIniFile &ini, TOxalScriptCall &call)>;

// The index counts the declared parameters from 0, so for ReadString(Section, Ident, Default) the
// default is index 2.
QString iniText(const TOxalScriptCall &call, int index)
{
    return call.arg(index).toString();
}

qint32 iniInteger(const TOxalScriptCall &call, int index)
{
    return qint32(call.arg(index).toInteger());
}

// A date argument crosses over as its floating-point number. Results need TIniValue::dateTime on
// the way back, which addDateReader and ReadDatePair see to.
TDateTime iniDate(const TOxalScriptCall &call, int index)
{
    return call.arg(index).toDouble();
}

// A member on the file of the call's object; (Section, Ident, ...) come first.
void addIniMember(TOxalScriptClass &cls, const char *declaration, TIniBody body)
{
    // The body is captured by value because the method outlives this call and runs whenever a
    // script uses the member.
    cls.addMethod(QLatin1String(declaration), [body](TOxalScriptCall &call) {
        // The file is looked up anew on each call, since one declaration serves whichever object
        // the script calls it on. The lookup stands outside the guard, so its own errors are not
        // translated there.
        TOxalIniFile &ini = OxalScriptObjects::target<TOxalScriptIniFile>(call)->File();
        // Capturing by reference is enough here: Oxal_IniGuarded runs the lambda before it
        // returns.
        return Oxal_IniGuarded([&] { return body(ini, call); });
    });
}

// The lines of a TStrings argument; nil is none when `nilAllowed`, else an
// access violation, as is a list whose owner is gone.
TOxalScriptStringStore *iniStrings(const TOxalScriptCall &call, int index, bool nilAllowed = false)
{
    // The cast has no run-time check, so the index must name a parameter that the heading declares
    // as TStrings.
    auto *strings = static_cast<TOxalScriptStrings *>(call.arg(index).objectPointer());
    if (!strings && nilAllowed)
        return nullptr;
    // Each pointer is tested before the next one is read through it. The return below dereferences
    // strings again, so it relies on accessViolation leaving by an exception.
    if (!strings || !strings->store() || !strings->store()->alive())
        OxalScriptObjects::accessViolation(call);
    return strings->store();
}

// Replaces the list's content instead of adding to it, and keeps the order of the lines.
void iniFillStrings(TOxalScriptStringStore &store, const QStringList &lines)
{
    store.clear();
    // Inserting at count() appends, and each line gets a nil object because text read from a file
    // has none to go with it.
    for (const QString &line : lines)
        store.insert(store.count(), line, TOxalScriptValue::object(nullptr, nullptr));
}

// These go on TIniFile, and TOxalIniFile gets them by naming TIniFile as its ancestor. The heading
// and the argument indexes in the lambda must be changed together, as nothing ties the two at
// compile time.
void declarePlainMembers(TOxalScriptClass &cls)
{
    addIniMember(cls, "function ReadString(Section, Ident, Default: string): string", [](auto &ini, auto &c) {
        return TIniValue(ini.ReadString(iniText(c, 0), iniText(c, 1), iniText(c, 2)));
    });
    // TIniBody must return a value, so the procedures hand back an empty one.
    addIniMember(cls, "procedure WriteString(Section, Ident, Value: string)", [](auto &ini, auto &c) {
        ini.WriteString(iniText(c, 0), iniText(c, 1), iniText(c, 2));
        return TIniValue();
    });
    addIniMember(cls, "function ReadInteger(Section, Ident: string; Default: Integer): Integer", [](auto &ini, auto &c) {
        return TIniValue(ini.ReadInteger(iniText(c, 0), iniText(c, 1), iniInteger(c, 2)));
    });
    addIniMember(cls, "procedure WriteInteger(Section, Ident: string; Value: Integer)", [](auto &ini, auto &c) {
        ini.WriteInteger(iniText(c, 0), iniText(c, 1), iniInteger(c, 2));
        return TIniValue();
    });
    addIniMember(cls, "function ReadBool(Section, Ident: string; Default: Boolean): Boolean", [](auto &ini, auto &c) {
        return TIniValue(ini.ReadBool(iniText(c, 0), iniText(c, 1), c.arg(2).toBoolean()));
    });
    addIniMember(cls, "procedure WriteBool(Section, Ident: string; Value: Boolean)", [](auto &ini, auto &c) {
        ini.WriteBool(iniText(c, 0), iniText(c, 1), c.arg(2).toBoolean());
        return TIniValue();
    });
    addIniMember(cls, "function ValueExists(Section, Ident: string): Boolean", [](auto &ini, auto &c) {
        return TIniValue(ini.ValueExists(iniText(c, 0), iniText(c, 1)));
    });
    addIniMember(cls, "procedure DeleteKey(Section, Ident: string)", [](auto &ini, auto &c) {
        ini.DeleteKey(iniText(c, 0), iniText(c, 1));
        return TIniValue();
    });
    // Takes the section alone, so index 0 is the one argument.
    addIniMember(cls, "procedure EraseSection(Section: string)", [](auto &ini, auto &c) {
        ini.EraseSection(iniText(c, 0));
        return TIniValue();
    });
}

// Same argument layout as the plain readers, with the default at index 2, but each calls its own
// ReadDef member of the native file.
void declareDefaultReaders(TOxalScriptClass &cls)
{
    addIniMember(cls, "function ReadDefString(Section, Ident, Default: string): string", [](auto &ini, auto &c) {
        return TIniValue(ini.ReadDefString(iniText(c, 0), iniText(c, 1), iniText(c, 2)));
    });
    addIniMember(cls, "function ReadDefInteger(Section, Ident: string; Default: Integer): Integer",
                 [](auto &ini, auto &c) {
                     return TIniValue(ini.ReadDefInteger(iniText(c, 0), iniText(c, 1), iniInteger(c, 2)));
                 });
    addIniMember(cls, "function ReadDefboolean(Section, Ident: string; Default: Boolean): Boolean",
                 [](auto &ini, auto &c) {
                     return TIniValue(ini.ReadDefboolean(iniText(c, 0), iniText(c, 1), c.arg(2).toBoolean()));
                 });
}

void declareNumbers(TOxalScriptClass &cls)
{
    addIniMember(cls, "function ReadFloat(Section, Ident: string; Default: Double): Double", [](auto &ini, auto &c) {
        return TIniValue(ini.ReadFloat(iniText(c, 0), iniText(c, 1), c.arg(2).toDouble()));
    });
    addIniMember(cls, "function ReadDefFloat(Section, Ident: string; Default: Double): Double", [](auto &ini, auto &c) {
        return TIniValue(ini.ReadDefFloat(iniText(c, 0), iniText(c, 1), c.arg(2).toDouble()));
    });
    addIniMember(cls, "procedure WriteFloat(Section, Ident: string; Value: Double)", [](auto &ini, auto &c) {
        ini.WriteFloat(iniText(c, 0), iniText(c, 1), c.arg(2).toDouble());
        return TIniValue();
    });
    // The colour is returned as a 64-bit integer and taken back through toInteger, so a script
    // handles it as an ordinary number.
    addIniMember(cls, "function ReadColor(Section, Ident: string; Default: TColor): TColor", [](auto &ini, auto &c) {
        return TIniValue(qint64(ini.ReadColor(iniText(c, 0), iniText(c, 1), TColor(c.arg(2).toInteger()))));
    });
    addIniMember(cls, "procedure WriteColor(Section, Ident: string; Value: TColor)", [](auto &ini, auto &c) {
        ini.WriteColor(iniText(c, 0), iniText(c, 1), TColor(c.arg(2).toInteger()));
        return TIniValue();
    });
}

using TDateWrite = void (TOxalIniFile::*)(const QString &, const QString &, TDateTime);
using TDateRead = TDateTime (TOxalIniFile::*)(const QString &, const QString &, TDateTime) const;
using TDateDefRead = TDateTime (TOxalIniFile::*)(const QString &, const QString &, TDateTime);

// Serves the writers that share one signature; the member pointer is captured by value and applied
// to the file found at call time.
void addDateWriter(TOxalScriptClass &cls, const char *declaration, TDateWrite write)
{
    addIniMember(cls, declaration, [write](auto &ini, auto &c) {
        (ini.*write)(iniText(c, 0), iniText(c, 1), iniDate(c, 2));
        return TIniValue();
    });
}

// Callers name Reader explicitly because the plain date readers are const members and the ReadDef
// ones are not, which makes them two different pointer types.
template <class Reader>
void addDateReader(TOxalScriptClass &cls, const char *declaration, Reader read)
{
    addIniMember(cls, declaration, [read](auto &ini, auto &c) {
        // The result is marked as a date; wrapping the bare number would drop that distinction.
        return TIniValue::dateTime((ini.*read)(iniText(c, 0), iniText(c, 1), iniDate(c, 2)));
    });
}

// A new reader has to be added with TDateRead or TDateDefRead according to whether the native
// member is const. The pair members have four or six arguments and so are declared by hand.
void declareDates(TOxalScriptClass &cls)
{
    addDateWriter(cls, "procedure WriteDate(Section, Ident: string; Value: TDateTime)", &TOxalIniFile::WriteDate);
    addDateReader<TDateRead>(cls, "function ReadDate(Section, Ident: string; Default: TDateTime): TDateTime",
                             &TOxalIniFile::ReadDate);
    addDateReader<TDateRead>(cls, "function ReadTime(Section, Ident: string; Default: TDateTime): TDateTime",
                             &TOxalIniFile::ReadTime);
    addDateReader<TDateDefRead>(cls, "function ReadDefDate(Section, Ident: string; Default: TDateTime): TDateTime",
                                &TOxalIniFile::ReadDefDate);
    addDateWriter(cls, "procedure WriteDateTime(Section, Ident: string; Value: TDateTime)",
                  &TOxalIniFile::WriteDateTime);
    addDateReader<TDateRead>(cls, "function ReadDateTime(Section, Ident: string; Default: TDateTime): TDateTime",
                             &TOxalIniFile::ReadDateTime);
    addDateReader<TDateDefRead>(cls,
                                "function ReadDefDateTime(Section, Ident: string; Default: TDateTime): TDateTime",
                                &TOxalIniFile::ReadDefDateTime);
    addDateWriter(cls, "procedure WriteTime(Section, Ident: string; Value: TDateTime)", &TOxalIniFile::WriteTime);
    addIniMember(cls, "procedure WriteDatePair(Section, Ident: string; v1, v2: TDateTime)", [](auto &ini, auto &c) {
        ini.WriteDatePair(iniText(c, 0), iniText(c, 1), iniDate(c, 2), iniDate(c, 3));
        return TIniValue();
    });
    // Indexes 2 and 3 are the defaults and 4 and 5 the var parameters that receive the result.
    addIniMember(cls, "procedure ReadDatePair(Section, Ident: string; dv1, dv2: TDateTime; var v1, v2: TDateTime)",
                 [](auto &ini, auto &c) {
                     TDateTime first = 0, second = 0;
                     ini.ReadDatePair(iniText(c, 0), iniText(c, 1), iniDate(c, 2), iniDate(c, 3), first, second);
                     // The script's variables are assigned after the read has returned, so a read
                     // that throws leaves both as they were.
                     c.argRef(4) = TIniValue::dateTime(first);
                     c.argRef(5) = TIniValue::dateTime(second);
                     return TIniValue();
                 });
}

void declareLists(TOxalScriptClass &cls)
{
    // The list may not be nil here: iniStrings raises the access violation before anything is
    // written.
    addIniMember(cls, "procedure WriteStrings(Section: string; AStrings: TStrings)", [](auto &ini, auto &c) {
        ini.WriteStrings(iniText(c, 0), OxalScriptStrings::items(*iniStrings(c, 1)));
        return TIniValue();
    });
    addIniMember(cls, "procedure ReadStrings(Section: string; AStrings: TStrings)", [](auto &ini, auto &c) {
        // Resolved before the file is read, so a nil or dead list fails at once.
        TOxalScriptStringStore &target = *iniStrings(c, 1);
        QStringList lines;
        ini.ReadStrings(iniText(c, 0), lines);
        // The script's list is cleared only now, so a read that throws leaves its old lines in
        // place.
        iniFillStrings(target, lines);
        return TIniValue();
    });
    addIniMember(cls, "procedure ReadDefStrings(Section: string; AStrings, DefStrings: TStrings)",
                 [](auto &ini, auto &c) {
                     TOxalScriptStringStore &target = *iniStrings(c, 1);
                     // DefStrings may be nil, which is kept apart from an empty list: nil reaches
                     // the file as a null pointer, an empty list as a pointer to no lines.
                     const TOxalScriptStringStore *defaults = iniStrings(c, 2, true);
                     // The defaults are copied before the target is filled, so a script may pass
                     // the same list for both parameters.
                     const QStringList defaultLines = defaults ? OxalScriptStrings::items(*defaults) : QStringList();
                     QStringList lines;
                     ini.ReadDefStrings(iniText(c, 0), lines, defaults ? &defaultLines : nullptr);
                     iniFillStrings(target, lines);
                     return TIniValue();
                 });
}

} // namespace scriptIni
} // namespace

TOxalScriptIniFile::TOxalScriptIniFile(const QString &fileName) : m_file(fileName)
{
}

// Runs the body and rethrows the two native settings exceptions as script errors with the same
// message. Any other exception passes through unchanged.
TOxalScriptValue Oxal_IniGuarded(const std::function<TOxalScriptValue()> &body)
{
    try {
        return body();
    } catch (const EOxalConvertError &failure) {
        throw TOxalScriptRuntimeError::convertError(failure.message());
    } catch (const EOxalIniFileError &failure) {
        // The name must stay the one registered in Oxal_DeclareIniFileClass for the script to know
        // the exception's class.
        throw TOxalScriptRuntimeError(failure.message(), QStringLiteral("EIniFileException"));
    }
}

void Oxal_DeclareIniFileClass(TOxalScript &script)
{
    // The lambdas below capture this shared pointer, so the registry lives at least as long as the
    // methods that use it.
    const std::shared_ptr<TOxalScriptObjects> objects = TOxalScriptObjects::of(script);
    objects->mapClass(&TOxalScriptIniFile::staticMetaObject, QStringLiteral("TOxalIniFile"));
    // Ancestors are added before the classes that name them: Exception is expected to exist
    // already, then come TCustomIniFile, TIniFile and TOxalIniFile.
    script.addClass(QStringLiteral("EIniFileException"), QStringLiteral("Exception"));
    script.addClass(QStringLiteral("TCustomIniFile"));
    TOxalScriptClass &plain = script.addClass(QStringLiteral("TIniFile"), QStringLiteral("TCustomIniFile"));
    // The reference to the plain class is used up before the next addClass, so nothing here
    // depends on it staying valid afterwards.
    scriptIni::declarePlainMembers(plain);
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalIniFile"), QStringLiteral("TIniFile"));
    cls.addMethod(QStringLiteral("constructor Create(AFileName: string)"), [objects](TOxalScriptCall &call) {
           // The new object goes straight to the registry and is not deleted here; Free returns it
           // through the same registry.
           return objects->adopt(new TOxalScriptIniFile(call.arg(0).toString()), true);
       })
        .addMethod(QStringLiteral("procedure Free"), [objects](TOxalScriptCall &call) {
            // Called for its check alone: the result is dropped, but an object that is no longer
            // there is reported before free is reached.
            OxalScriptObjects::target<TOxalScriptIniFile>(call);
            objects->free(OxalScriptObjects::guardOf(call), OxalScriptObjects::memberName(call));
            return TOxalScriptValue();
        });
    scriptIni::declareDefaultReaders(cls);
    scriptIni::declareNumbers(cls);
    scriptIni::declareDates(cls);
    scriptIni::declareLists(cls);
}
