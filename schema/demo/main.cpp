/*
 * Does one of four jobs per run, chosen by the first match in a fixed order: mail settings, ports
 * of an existing office, workstation settings, or else a new database. The steps it calls answer
 * false and put the reason in one shared string, which goes to stderr before exit code 1; missing
 * arguments give 2 and success gives 0. Creating a database goes from the check for an existing
 * file through the root folder and the schema to an attachment, on which the office is filled and
 * then adjusted.
 */
#include "Tavrion_DemoCriteria.h"
#include "Tavrion_DemoItemStore.h"
#include "Tavrion_DemoOffice.h"

#include <Tavrion_DatabaseSetup.h>
#include <Tavrion_ServerOptions.h>

#include <Oxal_FbAttachment.h>
#include <Oxal_FbRoot.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

// Creates a demo database: the schema with the first administrator (password
// in TAVRION_ADMIN_PASSWORD), then the demo office of the SQL folder with its
// users' password from TAVRION_DEMO_PASSWORD and the telephony service's
// from TAVRION_TELSIM_PASSWORD. Refuses an existing file.
// With --workstation instead, gives the per-user settings file the demo's
// settings it lacks, the server's address with --port and the folder of the
// templates of new documents with --new-templates, and on the first start
// the demo's item store under --item-store. With --mail-settings, gives the
// application settings file the demo's mail settings for the local mailbox
// on --mail-port when it has none, or the port of a section that names the
// local mailbox. With --office, points an existing demo database's telephony
// settings at the stand-in's --telsim-port of this start.
namespace {

// Turns a std::exception from the attachment into false with its text in `error`, so main handles
// a thrown failure and a returned one alike. `error` must not be null, because the handler writes
// to it unchecked.
bool setOfficePorts(const QString &path, int telsimPort, QString *error)
{
    // The root comes before the attachment, as it does when a database is created, and both use
    // the same cache folder.
    if (!Oxal_FbPrepareRoot(QStandardPaths::writableLocation(QStandardPaths::CacheLocation), error))
        return false;
    try {
        TOxalFbAttachment attachment = TOxalFbAttachment::attach(path);
        // The result is held in `done` so that the attachment is detached before returning even
        // when the port could not be set.
        const bool done = Tavrion_SetDemoTelephonyPort(attachment, telsimPort, error);
        attachment.detach();
        return done;
    } catch (const std::exception &failure) {
        *error = QString::fromUtf8(failure.what());
        return false;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The name is also part of the path that QStandardPaths gives for CacheLocation, so changing
    // it moves the folder handed to Oxal_FbPrepareRoot.
    QCoreApplication::setApplicationName(QStringLiteral("tavrion-demo"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the Tavrion demo office database"));
    parser.addHelpOption();
    // The third argument names the option's value and so makes the option require one;
    // `--database` with nothing after it is a parse error.
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("The new database file."), QStringLiteral("PATH"));
    const QCommandLineOption sql(QStringLiteral("sql"), QStringLiteral("The folder of the demo SQL files."), QStringLiteral("DIR"));
    const QCommandLineOption documents(QStringLiteral("documents"), QStringLiteral("The office's document folder."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption autoDocs(QStringLiteral("autodocs"),
                                      QStringLiteral("The folder where court documents are produced."),
                                      QStringLiteral("DIR"));
    const QCommandLineOption emails(QStringLiteral("emails"), QStringLiteral("The office's folder of saved e-mails."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption templates(QStringLiteral("templates"),
                                       QStringLiteral("The office's folder of document templates."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption newDocTemplates(QStringLiteral("new-templates"),
                                             QStringLiteral("The folder of the templates of new documents."),
                                             QStringLiteral("DIR"));
    const QCommandLineOption workstation(QStringLiteral("workstation"),
                                         QStringLiteral("The workstation's per-user settings file."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption itemStore(QStringLiteral("item-store"),
                                       QStringLiteral("The root of the demo's item store."), QStringLiteral("DIR"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("The demo server's port."), QStringLiteral("N"));
    const QCommandLineOption mailSettings(QStringLiteral("mail-settings"),
                                          QStringLiteral("The application settings file."), QStringLiteral("FILE"));
    const QCommandLineOption mailPort(QStringLiteral("mail-port"), QStringLiteral("The demo mailbox's port."),
                                      QStringLiteral("N"));
    const QCommandLineOption office(QStringLiteral("office"), QStringLiteral("An existing demo database."),
                                    QStringLiteral("PATH"));
    const QCommandLineOption telsimPort(QStringLiteral("telsim-port"),
                                        QStringLiteral("The port of the office's telephony stand-in."), QStringLiteral("N"));
    // The options of all four jobs are registered together, so one that belongs to another job
    // parses without complaint and is then ignored: `--mail-settings FILE --database PATH` writes
    // mail settings and creates nothing.
    parser.addOptions({database, sql, documents, autoDocs, emails, templates, newDocTemplates, workstation, itemStore, port,
                       mailSettings, mailPort, office, telsimPort});
    // Ends the process itself on `--help`, an unknown option or a missing value, so no file has
    // been touched in those cases.
    parser.process(app);
    QTextStream err(stderr);
    QString error;
    if (parser.isSet(mailSettings)) {
        // toInt() gives 0 for an absent or non-numeric value, so without `--mail-port` the call
        // receives port 0.
        if (!Tavrion_AddDemoMailSettings(parser.value(mailSettings), parser.value(mailPort).toInt(), &error)) {
            err << error << "\n";
            return 1;
        }
        return 0;
    }
    if (parser.isSet(office)) {
        if (!setOfficePorts(parser.value(office), parser.value(telsimPort).toInt(), &error)) {
            err << error << "\n";
            return 1;
        }
        return 0;
    }
    if (parser.isSet(workstation)) {
        // The first failing step ends the chain, and what earlier steps wrote is not undone here.
        // Without `--new-templates` the last argument is an empty string, the same as the
        // parameter's default; the item store is left out unless `--item-store` is given.
        if (!Tavrion_AddDemoWorkstationSettings(parser.value(workstation), parser.value(port).toInt(), &error,
                                                parser.value(newDocTemplates))
            || !Tavrion_AddDemoPropertyCriteria(parser.value(workstation), &error)
            || !Tavrion_AddDemoCollProgressParams(parser.value(workstation), &error)
            || (parser.isSet(itemStore)
                && !Tavrion_AddDemoItemStore(parser.value(workstation), parser.value(itemStore), &error))) {
            err << error << "\n";
            return 1;
        }
        return 0;
    }
    // Reached only when no other job was chosen; both the file and the SQL folder are needed.
    if (!parser.isSet(database) || !parser.isSet(sql)) {
        err << "usage: tavrion-demo --database PATH --sql DIR | --workstation FILE --port N\n";
        return 2;
    }
    // Must stay ahead of Tavrion_PrepareDatabase, so that a second run on the same path stops
    // before anything works on the existing file.
    if (QFileInfo::exists(parser.value(database))) {
        err << "the database exists already: " << parser.value(database) << "\n";
        return 1;
    }

    TTavrionServerOptions options;
    options.database = parser.value(database);
    options.adminPassword = qEnvironmentVariable("TAVRION_ADMIN_PASSWORD");
    // Short-circuiting keeps the order: the database is not prepared when the root folder failed.
    if (!Oxal_FbPrepareRoot(QStandardPaths::writableLocation(QStandardPaths::CacheLocation), &error)
        || !Tavrion_PrepareDatabase(options, &error)) {
        err << error << "\n";
        return 1;
    }
    try {
        TOxalFbAttachment attachment = TOxalFbAttachment::attach(options.database);
        // The office goes first because the telephony user whose password is set last is written
        // by its SQL. An option that was not given makes its bracket false and the chain moves on:
        // with `--documents` alone, only the filling and the documents folder run. The telephony
        // password is tested for being set, not for being non-empty, so an empty variable still
        // reaches the call and fails there as shorter than 8.
        if (!Tavrion_ApplyDemoOffice(attachment, parser.value(sql), qEnvironmentVariable("TAVRION_DEMO_PASSWORD"), &error)
            || (parser.isSet(documents) && !Tavrion_SetDemoDocumentsFolder(attachment, parser.value(documents), &error))
            || (parser.isSet(autoDocs) && !Tavrion_SetDemoAutoDocsFolder(attachment, parser.value(autoDocs), &error))
            || (parser.isSet(emails) && !Tavrion_SetDemoEmailFolder(attachment, parser.value(emails), &error))
            || (parser.isSet(templates)
                && !Tavrion_SetDemoTemplatesFolder(attachment, parser.value(templates), &error))
            || (parser.isSet(newDocTemplates)
                && !Tavrion_AddDemoNewDocTemplates(attachment, parser.value(newDocTemplates), &error))
            || (qEnvironmentVariableIsSet("TAVRION_TELSIM_PASSWORD")
                && !Tavrion_SetDemoTelephonyPassword(attachment, qEnvironmentVariable("TAVRION_TELSIM_PASSWORD"), &error))) {
            err << error << "\n";
            return 1;
        }
        attachment.detach();
    } catch (const std::exception &failure) {
        err << failure.what() << "\n";
        return 1;
    }
    return 0;
}
