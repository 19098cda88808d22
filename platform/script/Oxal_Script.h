#pragma once

#include "Oxal_ScriptError.h"
#include "Oxal_ScriptFormat.h"
#include "Oxal_ScriptHost.h"
#include "Oxal_ScriptValue.h"

#include <QList>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

struct TOxalScriptProgram;
class TOxalScriptMachine;
class TOxalScriptTicker;

// The dialogs the runtime library's ShowMessage, MessageDlg, InputBox and
// InputQuery open; the host supplies them (without them the calls answer as
// if the user had closed the dialog).
struct TOxalScriptDialogs
{
    std::function<void(const QString &message)> showMessage;
    // Returns the modal result of the button pressed (mrOk = 1 …).
    std::function<int(const QString &message, int dialogType, quint64 buttons)> messageDlg;
    // Returns true when the user accepted; `value` holds the text.
    std::function<bool(const QString &caption, const QString &prompt, QString &value)> inputQuery;
};

// A script: the host declares what the script may reach, sets the source,
// compiles, runs the main block or calls single routines, and reads and sets
// the script's variables — also from a handler while the script runs.
// Everything runs on the caller's thread; only requestStop() may be called
// from another thread. A host whose thread the run holds (the script
// window's, say) gives the engine a heartbeat, through which it keeps its
// windows alive while the script runs.
//
//     TOxalScript script;
//     script.addModule(applicationModule);
//     script.addVariable("RT_Continue", "Boolean", true);
//     script.addFunction("function Get_UserName(id: integer): string;", dispatch);
//     script.setSource(text);
//     if (!script.compile())
//         show(script.error().message, script.error().position());
//     else if (!script.execute())
//         show(script.error().text());
//     int answer = script.call("RT_EnFormData_IsOk").toInteger();
class TOxalScript
{
public:
    static constexpr size_t kDefaultStackLimit = 4 * 1024 * 1024;

    TOxalScript();
    ~TOxalScript();
    TOxalScript(const TOxalScript &) = delete;
    TOxalScript &operator=(const TOxalScript &) = delete;

    // Forgets the compiled program and every host declaration; the source,
    // the dialect and the runtime library stay, since hosts clear a script
    // whose text they have already set before declaring anew and compiling.
    void clear();
    void addModule(const TOxalScriptModule &module);

    // "PascalScript" (the default); "BasicScript", "C++Script" and "JScript"
    // are accepted as names, but compiling in them fails with a message.
    void setDialect(const QString &dialect) { m_dialect = dialect; }
    const QString &dialect() const { return m_dialect; }
    void setSource(const QString &source);
    const QString &source() const { return m_source; }

    // Declarations as Pascal texts, e.g. "function IsValid(var m: string): Boolean;".
    // A later declaration of a name hides an earlier one and the runtime library's.
    void addFunction(const QString &declaration, TOxalScriptHandler handler);
    // The class and its ancestor ("TObject" when empty); an ancestor not yet
    // declared is declared as an empty class descending from TObject.
    TOxalScriptClass &addClass(const QString &name, const QString &ancestor = QString());
    const TOxalScriptClass *findClass(const QString &name) const;
    void addConstant(const QString &name, const TOxalScriptValue &value);
    void addVariable(const QString &name, const QString &typeName, const TOxalScriptValue &value = {});
    // "TLocateOption = (loCaseInsensitive, loPartialKey)", "TLocateOptions = set of TLocateOption",
    // "TNotifyEvent = procedure(Sender: TObject)"
    void addType(const QString &declaration);

    bool compile();
    bool isCompiled() const { return m_program != nullptr; }
    // Runs the main block. False with error() set when the script failed or was stopped.
    bool execute();
    bool hasRoutine(const QString &name) const;
    // Calls a script routine by name. Missing arguments take their defaults
    // (or their type's empty value); `var` arguments are written back into
    // `args`. An unknown routine answers Unassigned without an error; a
    // failing one answers Unassigned with error() set.
    TOxalScriptValue call(const QString &name, QList<TOxalScriptValue> &args);
    TOxalScriptValue call(const QString &name, const QList<TOxalScriptValue> &args = {});
    // Calls the routine an event property received.
    TOxalScriptValue callRoutine(const TOxalScriptValue &routine, QList<TOxalScriptValue> &args);

    TOxalScriptValue variable(const QString &name) const;
    // False when no such variable is declared (or the value does not fit its type).
    bool setVariable(const QString &name, const TOxalScriptValue &value);

    // Thread-safe: the running code stops at its next loop pass or call
    // with the error "Script stopped", which no `except` catches. The request
    // is spent once it stops the code, so that the `finally` blocks the stop
    // passes through run to their end (a later request stops them too).
    // Cleared when a run starts.
    void requestStop();
    // For host handlers of long calls: ends the call with "Script stopped"
    // when a stop was asked, as the next loop pass would (and gives the
    // heartbeat its turn when one is due).
    void checkStop();

    // While a run lasts, `routine` is called on the running thread from the
    // code's poll points (loop passes, calls, long library calls) once
    // `intervalMs` milliseconds have passed since the run began or the last
    // beat ended; between beats it costs the poll nothing.
    // The routine may call requestStop(), and may run script routines (a
    // heartbeat that comes due meanwhile waits for the outer one to end).
    // An empty routine removes the heartbeat. Kept by clear(); not to be
    // changed from within the heartbeat itself.
    void setHeartbeat(std::function<void()> routine, int intervalMs);

    const TOxalScriptError &error() const { return m_error; }
    TOxalScriptFormatSettings &formatSettings() { return m_settings; }
    const TOxalScriptFormatSettings &formatSettings() const { return m_settings; }
    void setDialogs(TOxalScriptDialogs dialogs) { m_dialogs = std::move(dialogs); }
    const TOxalScriptDialogs &dialogs() const { return m_dialogs; }
    // The native stack a run may take, counted from where it starts: the
    // thread that runs the script needs this much free stack there (4 MB by
    // default; Linux gives the main thread and every QThread 8 MB). The run
    // fails with "Stack overflow" a safe margin before it would use it all.
    void setStackLimit(size_t bytes) { m_stackLimit = bytes; }

    // Object references as integers, as hosts hand them around; an integer
    // turns back into an object only when it came from an object. The
    // integers are handles of a table, not addresses, so that they fit the
    // 32-bit Integer that older scripts keep references in.
    qint64 objectToInteger(const TOxalScriptValue &object);
    TOxalScriptValue objectFromInteger(qint64 handle) const;

    // The host declarations, as the compiler reads them.
    struct Declarations
    {
        struct Function { QString declaration; TOxalScriptHandler handler; };
        struct Variable { QString name; QString typeName; TOxalScriptValue value; };
        struct Constant { QString name; TOxalScriptValue value; };
        std::deque<Function> functions;   // deques: compiled code points at their elements
        std::deque<TOxalScriptClass> classes;
        QHash<QString, TOxalScriptClass *> classIndex;
        std::vector<Constant> constants;
        std::vector<Variable> variables;
        QStringList types;
    };

private:
    void declareRuntime();
    bool fail(const QString &message);
    void resetScriptGlobals();
    template<class Body> bool guardedRun(Body body);

    QString m_dialect = QStringLiteral("PascalScript");
    QString m_source;
    Declarations m_declarations;
    std::unique_ptr<TOxalScriptProgram> m_program;
    std::unique_ptr<TOxalScriptMachine> m_machine;
    std::vector<TOxalScriptValue> m_initialGlobals;
    QHash<qint64, TOxalScriptValue> m_objects;  // by handle
    QHash<const void *, qint64> m_objectHandles; // by the object's address
    // The stop request and the heartbeat's turn share one word, so that the
    // running code's poll stays one load.
    enum Signal : quint32 { StopRequested = 1, HeartbeatDue = 2 };
    friend class TOxalScriptMachine;
    void answerSignals();
    std::atomic<quint32> m_signals {0};
    std::function<void()> m_heartbeat;
    std::unique_ptr<TOxalScriptTicker> m_ticker;
    bool m_inHeartbeat = false;
    TOxalScriptError m_error;
    TOxalScriptFormatSettings m_settings = TOxalScriptFormatSettings::greek();
    TOxalScriptDialogs m_dialogs;
    size_t m_stackLimit = kDefaultStackLimit;
    int m_runDepth = 0;
};
