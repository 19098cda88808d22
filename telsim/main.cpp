#include "Telsim_OfferCommand.h"
#include "Telsim_Server.h"
#include "Telsim_ServiceAccount.h"

#include <Oxal_QuitOnTermination.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// tavrion-telsim --server HOST:PORT [--port N] [--listen ADDRESS]
// [--scenario FILE] [--settings FILE]: the office's telephony server in our
// own stand-in. The service user comes from TAVRION_TELSIM_USER and
// TAVRION_TELSIM_PASSWORD, else from the settings file; the control key of
// the tests and the demo from TAVRION_TELSIM_CONTROL.
// tavrion-telsim --offer NUMBER [--port N] [--line LINE]: asks the stand-in
// running on this machine to offer an incoming call to the line.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrion-telsim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tavrion's stand-in telephony server"));
    parser.addHelpOption();
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("tavrion-server's address."), QStringLiteral("HOST:PORT"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("The port to listen on (0: a free one)."),
                                  QStringLiteral("N"), QStringLiteral("10900"));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("The address to listen on."),
                                    QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption scenario(QStringLiteral("scenario"), QStringLiteral("The calls to play."), QStringLiteral("FILE"));
    const QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("The service user's settings file."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption offer(QStringLiteral("offer"), QStringLiteral("Offer a call from NUMBER and end."),
                                   QStringLiteral("NUMBER"));
    const QCommandLineOption line(QStringLiteral("line"), QStringLiteral("The line the offered call rings."),
                                  QStringLiteral("LINE"), QStringLiteral("201"));
    parser.addOptions({server, port, listen, scenario, settings, offer, line});
    parser.process(app);
    QTextStream err(stderr);
    QString error;
    if (parser.isSet(offer)) {
        if (Telsim_OfferCall(quint16(parser.value(port).toUInt()), parser.value(line), parser.value(offer),
                             qEnvironmentVariable("TAVRION_TELSIM_CONTROL"), &error))
            return 0;
        err << error << "\n";
        return 1;
    }

    TTelsimOptions options;
    bool portOk = false;
    options.port = quint16(parser.value(port).toUInt(&portOk));
    if (!portOk || !options.listen.setAddress(parser.value(listen))
        || !Telsim_ParseServerAddress(parser.value(server), options.office, &error)
        || !Telsim_ReadServiceAccount(parser.value(settings), options.office, &error)) {
        err << (error.isEmpty() ? QStringLiteral("usage: tavrion-telsim --server HOST:PORT [--port N] [--listen ADDRESS] "
                                                 "[--scenario FILE] [--settings FILE]")
                                : error)
            << "\n";
        return 2;
    }
    options.scenarioFile = parser.value(scenario);
    options.controlKey = qEnvironmentVariable("TAVRION_TELSIM_CONTROL");

    Oxal_QuitOnTermination(app);
    TTelsimServer telsim(options);
    if (!telsim.start(&error)) {
        err << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "listening on " << telsim.port() << Qt::endl;
    return app.exec();
}
