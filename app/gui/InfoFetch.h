#pragma once
#include <QByteArray>
#include <QString>

class QObject;
class QUrl;

// The information page is fetched by a module of its own, loaded at the first
// fetch: the network library and the libraries it brings (proxies, Kerberos)
// are not loaded at every start for a pane that waits for a server to be
// configured. Only Qt's types cross between the program and the module.

// What a fetch came to: ok for a complete answer with a 2xx status.
struct InfoFetchResult {
    bool ok = false;
    QByteArray body;
    QString contentType;
};
using InfoFetchDone = void (*)(void* context, const InfoFetchResult& result);

// Starts an HTTP GET of `url` (no proxy, redirects not followed) that gives
// up after `timeoutMs` without data or beyond `maxBytes`, and calls `done`
// once from the event loop. The returned object is a child of `parent`;
// deleting it first cancels the fetch without a call.
using InfoFetchStart = QObject* (*)(QObject* parent, const QUrl& url, int timeoutMs, qint64 maxBytes,
                                    InfoFetchDone done, void* context);
inline constexpr char kInfoFetchStartSymbol[] = "MixdesignInfoFetchStart";
