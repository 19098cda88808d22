#pragma once

#include <Oxal_ScriptHost.h>

class TOxalScript;

// The middleware module of scripts: the client query (TOxalKbmClientQuery,
// a TDataSet whose SQL runs on the application server), the data module
// (TOxal_ClientKbm_DM: new IDs, several queries in one request, write-back)
// and the record set built in the client (TOxal_KbmMemRecSet). Everything
// goes through the data module's requests in the logged-in user's session;
// a refusal of the server is an EDatabaseError. The host hands the script
// its queries and its data module as objects.
class TOxalKbmDb_Functions : public TOxalScriptModule
{
public:
    void declare(TOxalScript &script) const override;
};
