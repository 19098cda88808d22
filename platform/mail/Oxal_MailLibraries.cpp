/*
 * Starts both libraries in the initialiser of a local static, which C++ runs once even when
 * several threads arrive together.
 */
#include "Oxal_MailLibraries.h"

#include <curl/curl.h>
#include <gmime/gmime.h>

void Oxal_InitMailLibraries()
{
    static const bool initialised = [] {
        g_mime_init();
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialised;
}
