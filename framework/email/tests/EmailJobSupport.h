#pragma once

// What the e-mail job's tests share: a job pointed at the local SMTP sink,
// a one-message run through it, and the parts of a message as read by the
// independent reader.

#include <Oxal_EmailLib.h>
#include <Tavrion_MailRead.h>
#include <Tavrion_SmtpSink.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

// The SMTP back end of the job made and set up for the sink, trusting the
// sink's certificate when it speaks TLS.
inline void Email_PointAtSink(TOxalEmailInfo &job, const TTestSmtpSink &sink, bool tls)
{
    job.Host = u"127.0.0.1"_s;
    job.Port = sink.port();
    job.WeWantTLS = tls;
    job.CaFile = tls ? sink.caFile() : QString();
    job.UseEmailLib = 1;
    job.Indy_Create();
    job.Indy_CommonInit_Once();
}

inline void Email_SetOffice(TOxalEmailInfo &job)
{
    job.OurSendName = u"Δικηγορικό Γραφείο Δημητρίου"_s;
    job.OurSendEmail = u"grafeio@example.com"_s;
    job.Subject = u"Υπενθύμιση δικασίμου 12/03"_s;
}

// One message to the receivers in To, with the HTML text, on a connection
// of its own.
inline void Email_SendOne(TOxalEmailInfo &job, const QStringList &receivers, const QString &html = u"<p>Κείμενο</p>"_s)
{
    job.Connect();
    job.AMsg_CommonInit();
    job.ApplyMsgBodyAsString(html, {});
    for (const QString &receiver : receivers)
        job.AddReceiver(receiver, {}, 1);
    job.ApplyReceivers();
    job.ApplyAttach();
    job.SendSave();
    job.Disconnect();
}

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
