#include "SystemPrinter.h"

#include "Errors.h"
#include "QtPrinterTarget.h"

#include <QLibrary>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

namespace {

// The few CUPS calls Qt does not offer. libcups is resolved at the first Print, when Qt's
// print plugin has loaded it anyway: linking it would load it and all it needs at every start.
struct CupsCalls
{
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
};

const CupsCalls &cups()
{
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
        return c;
    }();
    return calls;
}

// How long the print service may take to answer a connection, in milliseconds. A local one
// answers within a few; the wait blocks the window, so it is kept short where it can be.
constexpr int LocalServiceWait = 300;
constexpr int RemoteServiceWait = 5000;

// A socket path or this machine's own address.
bool isLocalServer(const QByteArray &server)
{
    return server.startsWith('/') || server == "localhost" || server.startsWith("127.") ||
           server == "::1" || server == "[::1]";
}

// Whether the print service answers at all; without it every printer looks uninstalled.
bool printServiceRunning()
{
    const CupsCalls &c = cups();
    if (!c.connect || !c.close || !c.server || !c.port || !c.encryption)
        return true; // nothing to ask with; the printer checks below still hold
    const char *server = c.server();
    const int wait = isLocalServer(server) ? LocalServiceWait : RemoteServiceWait;
    http_t *http =
        c.connect(server, c.port(), nullptr, AF_UNSPEC, c.encryption(), 1, wait, nullptr);
    if (!http)
        return false;
    c.close(http);
    return true;
}

// The answer CUPS gave to the last request, which Qt does not look at; empty when it was taken.
QString lastCupsError()
{
    const CupsCalls &c = cups();
    if (!c.lastError || !c.lastErrorString || c.lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    return QString::fromUtf8(c.lastErrorString());
}

class SystemPrinter : public QtPrinterTarget
{
protected:
    QPrinter &bind() override
    {
        if (!m_printer) {
            // Bound once: later documents go to this printer even if the default changes.
            const QPrinterInfo info = QPrinterInfo::defaultPrinter();
            if (info.isNull())
                throw PrinterError(
                    QStringLiteral("There is no default printer currently selected"));
            auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            if (!printer->isValid())
                throw PrinterError(QStringLiteral("Printer selected is not valid"));
            m_printer = std::move(printer);
        }
        checkReady();
        m_printer->setDocName(QString());
        return *m_printer;
    }

    // Qt hands the page to CUPS without looking at the answer.
    void sent() override
    {
        const QString refused = lastCupsError();
        if (!refused.isEmpty())
            throw PrinterError(
                QStringLiteral("The page could not be sent to the printer: %1").arg(refused));
    }

private:
    // A page for a printer that cannot take it would be lost without a word.
    void checkReady() const
    {
        const QString name = m_printer->printerName();
        if (!printServiceRunning())
            throw PrinterError(QStringLiteral("The print service is not running"));
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            throw PrinterError(QStringLiteral("Printer \"%1\" is no longer installed").arg(name));
        if (info.state() == QPrinter::Error)
            throw PrinterError(QStringLiteral("Printer \"%1\" is stopped").arg(name));
    }

    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

std::unique_ptr<Printer> makeSystemPrinter()
{
    return std::make_unique<SystemPrinter>();
}
