/*
 * Loads libcups on first use and asks through it whether the print service answers and what it
 * said last. The function pointers sit in one table that cups() fills once; callers test the
 * pointers they need for null, because a missing library or symbol leaves them so.
 * connectToPrintService() returns an open connection that its caller has to close.
 */
#include "page/Cups.h"

#include <QByteArray>
#include <QLibrary>

namespace {

// Milliseconds the print service may take to answer a connection.
constexpr int LocalServiceWait = 300;
constexpr int RemoteServiceWait = 5000;

// A socket path or this machine's own address.
bool isLocalServer(const QByteArray &server)
{
    return server.startsWith('/') || server == "localhost" || server.startsWith("127.") ||
           server == "::1" || server == "[::1]";
}

} // namespace

const CupsCalls &cups()
{
    // Filled on the first call only. QLibrary's destructor does not unload the library, so the
    // pointers stay valid after the local object is gone.
    static const CupsCalls calls = [] {
        QLibrary library(QStringLiteral("cups"), 2);
        const auto resolve = [&](auto &call, const char *name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(library.resolve(name));
        };
        CupsCalls c;
        resolve(c.connect, "httpConnect2");
        resolve(c.close, "httpClose");
        resolve(c.server, "cupsServer");
        resolve(c.port, "ippPort");
        resolve(c.encryption, "cupsEncryption");
        resolve(c.lastError, "cupsLastError");
        resolve(c.lastErrorString, "cupsLastErrorString");
        resolve(c.getNamedDest, "cupsGetNamedDest");
        resolve(c.freeDests, "cupsFreeDests");
        resolve(c.getOption, "cupsGetOption");
        resolve(c.copyDestInfo, "cupsCopyDestInfo");
        resolve(c.freeDestInfo, "cupsFreeDestInfo");
        resolve(c.findDestDefault, "cupsFindDestDefault");
        resolve(c.ippString, "ippGetString");
        resolve(c.ippInteger, "ippGetInteger");
        resolve(c.ippCollection, "ippGetCollection");
        resolve(c.ippFind, "ippFindAttribute");
        resolve(c.mediaByName, "cupsGetDestMediaByName");
        resolve(c.mediaForPwg, "pwgMediaForPWG");
        resolve(c.mediaForPpd, "pwgMediaForPPD");
        return c;
    }();
    return calls;
}

http_t *connectToPrintService()
{
    const CupsCalls &c = cups();
    if (!c.connect || !c.server || !c.port || !c.encryption)
        return nullptr;
    const char *server = c.server();
    const int wait = isLocalServer(server) ? LocalServiceWait : RemoteServiceWait;
    // The 1 asks for a blocking connection, and wait limits it in milliseconds.
    return c.connect(server, c.port(), nullptr, AF_UNSPEC, c.encryption(), 1, wait, nullptr);
}

bool printServiceRunning()
{
    const CupsCalls &c = cups();
    // close is required here too, as the connection is opened only to be closed again.
    if (!c.connect || !c.close || !c.server || !c.port || !c.encryption)
        return true; // nothing to ask with; the printer checks still hold
    http_t *http = connectToPrintService();
    if (!http)
        return false;
    c.close(http);
    return true;
}

QString lastCupsError()
{
    const CupsCalls &c = cups();
    // CUPS numbers its successful statuses up to this one, so only a higher status has an error
    // text to return.
    if (!c.lastError || !c.lastErrorString || c.lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    return QString::fromUtf8(c.lastErrorString());
}
