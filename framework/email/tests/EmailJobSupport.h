#pragma once

// What the e-mail job's tests share: the office as sender, a job pointed at
// the local SMTP sink with a one-message run through it, and the parts of a message as read by the
// independent reader.

#include <Oxal_EmailLib.h>
#include <Tavrion_MailRead.h>
#include <Tavrion_SmtpSink.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

inline void Email_SetOffice(TOxalEmailInfo &job)
{
    job.OurSendName = u"Δικηγορικό Γραφείο Δημητρίου"_s;
    job.OurSendEmail = u"grafeio@example.com"_s;
    job.Subject = u"Υπενθύμιση δικασίμου 12/03"_s;
}

// A local SMTP sink and a job of the office whose SMTP back end is made and
// set up for it, trusting the sink's certificate when it speaks TLS.
struct TEmailSinkRun
{
    explicit TEmailSinkRun(const TTestSmtpSinkOptions &options = {}) : sink(options)
    {
        job.Host = u"127.0.0.1"_s;
        job.Port = sink.port();
        job.WeWantTLS = options.tls != TTestSmtpTls::None;
        job.CaFile = job.WeWantTLS ? sink.caFile() : QString();
        job.UseEmailLib = 1;
        job.Indy_Create();
        job.Indy_CommonInit_Once();
        Email_SetOffice(job);
    }

    // Connected, and one message built with the HTML text to the receivers
    // in the list of the kind, not sent yet.
    void build(const QStringList &receivers, int kind = 1, const QString &name = {},
               const QString &html = u"<p>Κείμενο</p>"_s)
    {
        job.Connect();
        job.AMsg_CommonInit();
        job.ApplyMsgBodyAsString(html, {});
        for (const QString &receiver : receivers)
            job.AddReceiver(receiver, name, kind);
        job.ApplyReceivers();
        job.ApplyAttach();
    }

    // One message to the receivers in To, on a connection of its own.
    void sendOne(const QStringList &receivers, const QString &html = u"<p>Κείμενο</p>"_s)
    {
        build(receivers, 1, {}, html);
        job.SendSave();
        job.Disconnect();
    }

    TTestSmtpSink sink;
    TOxalEmailInfo job;
};

// The first value of a header as the independent reader saw it; empty when
// the message has none.
inline QString Email_Header(const QJsonObject &read, const QString &name)
{
    for (const QJsonValue &header : read.value(u"headers"_s).toArray()) {
        if (header[0].toString().compare(name, Qt::CaseInsensitive) == 0)
            return header[1].toString();
    }
    return {};
}

inline QJsonArray Email_Parts(const QJsonObject &read)
{
    return read.value(u"parts"_s).toArray();
}
