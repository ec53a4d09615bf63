/*
 * Turns each call on the print server into one IPP request over a single connection that is kept
 * between calls. newRequest builds the message, send connects if need be and returns the answer,
 * and the calling method reads the status and attributes from it. A missing answer leaves send as
 * an exception, while a refusal is judged by each method in its own way. A signal handler may set
 * the stop flag and shut the socket down at any step; send then gives up the open connection, and
 * later requests use a new one with short waits.
 */
#include "bridge/cups_print_server.h"

#include <cups/cups.h>

#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace assistant::bridge {
namespace {

constexpr int kConnectTimeoutMs = 5000;
// The wait of a request once the bridge is ending.
constexpr int kEndingWaitMs = 500;

// The attributes of one group of a response.
using Group = std::vector<ipp_attribute_t*>;

// Walks the response once and collects the attributes of each group with the given tag: name,
// reasons, separator, name, reasons gives two groups of two. The pointers still belong to the
// response, so the groups must not outlive it.
std::vector<Group> groupsOf(ipp_t* response, ipp_tag_t tag) {
    std::vector<Group> groups;
    bool inside = false;
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute; attribute = ippNextAttribute(response)) {
        // A nameless attribute separates two groups of the same tag.
        if (ippGetGroupTag(attribute) != tag || !ippGetName(attribute)) {
            inside = false;
            continue;
        }
        // A group is opened only by its first attribute, so separators in a row or at the end
        // leave no empty group.
        if (!inside) groups.emplace_back();
        inside = true;
        groups.back().push_back(attribute);
    }
    return groups;
}

// Needs named attributes, since strcmp cannot take a null name; groupsOf lets no others in.
ipp_attribute_t* find(const Group& group, const char* name) {
    for (ipp_attribute_t* attribute : group) {
        if (std::strcmp(ippGetName(attribute), name) == 0) return attribute;
    }
    return nullptr;
}

// An absent attribute and one without a string value both give "", so callers need to test only
// for an empty text.
std::string text(const Group& group, const char* name) {
    ipp_attribute_t* attribute = find(group, name);
    const char* value = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return value ? value : "";
}

// A null attribute gives an empty list, which lets callers pass on the result of a search
// unchecked.
std::vector<std::string> texts(ipp_attribute_t* attribute) {
    std::vector<std::string> values;
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i) {
        if (const char* value = ippGetString(attribute, i, nullptr)) values.emplace_back(value);
    }
    return values;
}

// An unknown event becomes `other` and is not discarded, because the session still has to count
// its sequence number.
EventKind kindOf(const std::string& event) {
    if (event == "printer-state-changed") return EventKind::printerStateChanged;
    if (event == "printer-added") return EventKind::printerAdded;
    if (event == "printer-deleted") return EventKind::printerDeleted;
    if (event == "server-restarted") return EventKind::serverRestarted;
    return EventKind::other;
}

// IPP numbers its successes lowest, so a success with a remark, such as 0x0001 for ignored
// attributes, passes, while "not found", 0x0406, fails.
bool failed(ipp_t* response) { return ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE; }

std::string refusal(const char* what, ipp_t* response) {
    return std::string(what) + " refused: " + ippErrorString(ippGetStatusCode(response));
}

}  // namespace

void CupsPrintServer::CloseConnection::operator()(http_t* http) const { httpClose(http); }
void CupsPrintServer::DeleteMessage::operator()(ipp_t* message) const { ippDelete(message); }

// The operation is a plain int because the header declares libcups's types only by name. The
// default URI addresses the server as a whole; printerReasons passes a printer's own.
CupsPrintServer::Message CupsPrintServer::newRequest(int operation, const std::string& printerUri) {
    Message request(ippNewRequest(static_cast<ipp_op_t>(operation)));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.c_str());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

void CupsPrintServer::connect() {
    // Read once, so that a signal during the connect cannot mix the settings of the two cases.
    const bool ending = cutShort_ != 0;
    // While the bridge runs, the flag lets a signal cancel the connect. When it is ending, the
    // flag is already set and would cancel at once, so none is passed.
    connection_.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   ending ? kEndingWaitMs : kConnectTimeoutMs, ending ? nullptr : &cutShort_));
    if (!connection_) {
        // Only a connect begun before the stop counts as cut short. One that fails during the
        // ending is reported as an unavailable server, which the session's end() catches.
        if (cutShort_ && !ending) throw RequestCutShort("the bridge is ending");
        throw ServerUnavailable(std::string("cannot connect to ") + cupsServer());
    }
    // From here on the signal handler can reach the connection.
    socket_ = httpGetFd(connection_.get());
    // No request timeout while the bridge runs: with one, libcups polls the socket before
    // every read, which cost the bridge at rest a quarter more CPU than the same poll
    // without it; a server that hangs holds the bridge until it answers, closes or the
    // bridge is told to end.
    bounded_ = ending;
    // The timeout is in seconds: 500 / 1000.0 gives 0.5, where a whole-number division would give
    // 0.
    if (bounded_) httpSetTimeout(connection_.get(), kEndingWaitMs / 1000.0, nullptr, nullptr);
}

void CupsPrintServer::disconnect() {
    // Withdrawn before the close: in the other order, a signal between the two would shut down a
    // descriptor that is already closed or belongs to something else.
    socket_ = -1;
    connection_.reset();
}

// Reads the state of the failed connection, so it must be called before disconnect().
std::string CupsPrintServer::whyNoAnswer() const {
    http_t* http = connection_.get();
    // Values below 100 are libcups's own marks for having no HTTP status.
    if (const http_status_t status = httpGetStatus(http); status >= HTTP_STATUS_CONTINUE)
        return "the answer is HTTP " + std::to_string(status) + " " + httpStatus(status);
    // libcups's own error text is that of whatever errno was left; its connection's
    // error says more: EINVAL for what it could not read.
    const int error = httpError(http);
    if (error == EINVAL)
        return httpGetState(http) == HTTP_STATE_WAITING ? "the answer is no IPP message" : "the answer is no HTTP";
    // EHOSTDOWN is libcups's word for a connection that the server closed.
    if (error == 0 || error == EPIPE || error == ECONNRESET || error == EHOSTDOWN)
        return "the connection closed before an answer";
    return std::strerror(error);
}

void CupsPrintServer::cutShort() noexcept {
    // The flag comes first, so that when the shutdown makes a waiting request fail, send already
    // sees why. The descriptor stays open; closing it is left to disconnect().
    cutShort_ = 1;
    if (const int fd = socket_; fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

CupsPrintServer::Message CupsPrintServer::send(Message request) {
    // A connection made before the stop has no timeout and may be shut down already, so it is
    // replaced by a bounded one.
    if (connection_ && cutShort_ && !bounded_) disconnect();
    if (!connection_) connect();
    // Told to end before the handler could see the connection.
    if (cutShort_ && !bounded_) {
        disconnect();
        throw RequestCutShort("the bridge is ending");
    }
    // cupsDoRequest frees the request whether or not it succeeds, hence release().
    Message response(cupsDoRequest(connection_.get(), request.release(), "/"));
    // "Service unavailable" counts as no answer. Passed on as a status, it would make renew() and
    // notifications() report a lost subscription, and the session would not back off.
    if (!response || ippGetStatusCode(response.get()) == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
        const std::string why = response ? "the server says it cannot serve now" : whyNoAnswer();
        const bool cut = cutShort_ && !bounded_;
        disconnect();
        if (cut) throw RequestCutShort("the bridge is ending");
        throw ServerUnavailable(std::string(cupsServer()) + ": " + why);
    }
    return response;
}

int CupsPrintServer::subscribe(int leaseSeconds) {
    static constexpr std::array<const char*, 4> events{"printer-state-changed", "printer-added", "printer-deleted",
                                                       "server-restarted"};
    Message request = newRequest(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
    ippAddStrings(request.get(), IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", events.size(), nullptr,
                  events.data());
    // With "ippget" the server keeps the events until they are fetched, which notifications()
    // does.
    ippAddString(request.get(), IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
    ippAddInteger(request.get(), IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", leaseSeconds);
    const Message response = send(std::move(request));
    ipp_attribute_t* id = ippFindAttribute(response.get(), "notify-subscription-id", IPP_TAG_INTEGER);
    // An answer without an id is treated as a refusal too, since nothing could be renewed, polled
    // or cancelled without it.
    if (failed(response.get()) || !id) throw ServerUnavailable(refusal("the subscription was", response.get()));
    return ippGetInteger(id, 0);
}

bool CupsPrintServer::renew(int subscription, int leaseSeconds) {
    Message request = newRequest(IPP_OP_RENEW_SUBSCRIPTION);
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", subscription);
    ippAddInteger(request.get(), IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", leaseSeconds);
    // False stands for any refusal, and the session then subscribes anew. The response lives until
    // the end of the expression, long enough for its status to be read.
    return !failed(send(std::move(request)).get());
}

void CupsPrintServer::cancel(int subscription) {
    Message request = newRequest(IPP_OP_CANCEL_SUBSCRIPTION);
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", subscription);
    // The status is ignored: a subscription that the server no longer knows needs no cancelling.
    // Only a missing answer throws.
    send(std::move(request));
}

Notifications CupsPrintServer::notifications(int subscription, int first) {
    Message request = newRequest(IPP_OP_GET_NOTIFICATIONS);
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", subscription);
    // The lowest sequence number wanted; events before it have been taken in by the session.
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", first);
    const Message response = send(std::move(request));
    Notifications result;
    // Any refusal is read as a lost subscription, which makes the session start afresh.
    if (failed(response.get())) {
        result.subscriptionFound = false;
        return result;
    }
    for (const Group& group : groupsOf(response.get(), IPP_TAG_EVENT_NOTIFICATION)) {
        ipp_attribute_t* sequence = find(group, "notify-sequence-number");
        // An event without a number gets 0. The session counts from 1, so it passes over such an
        // event.
        result.events.push_back(PrinterEvent{kindOf(text(group, "notify-subscribed-event")),
                                             sequence ? ippGetInteger(sequence, 0) : 0, text(group, "printer-name")});
    }
    return result;
}

std::optional<std::vector<std::string>> CupsPrintServer::printerReasons(const std::string& printer) {
    char uri[HTTP_MAX_URI];
    // Escapes the name for use in a path: "lab 1" becomes /printers/lab%201. Port 0 leaves the
    // port out of the URI.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     printer.c_str());
    Message request = newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, uri);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-reasons");
    const Message response = send(std::move(request));
    // Only "not found" means that the printer is gone and may be forgotten; other refusals throw,
    // so that what was seen of it is kept.
    if (ippGetStatusCode(response.get()) == IPP_STATUS_ERROR_NOT_FOUND) return std::nullopt;
    if (failed(response.get())) throw ServerUnavailable(refusal("the printer's state was", response.get()));
    return texts(ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD));
}

std::map<std::string, std::vector<std::string>> CupsPrintServer::allPrinters() {
    static constexpr std::array<const char*, 2> wanted{"printer-name", "printer-state-reasons"};
    Message request = newRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", wanted.size(), nullptr,
                  wanted.data());
    const Message response = send(std::move(request));
    std::map<std::string, std::vector<std::string>> printers;
    // A server without printers answers "not found".
    if (ippGetStatusCode(response.get()) == IPP_STATUS_ERROR_NOT_FOUND) return printers;
    if (failed(response.get())) throw ServerUnavailable(refusal("the list of printers was", response.get()));
    for (const Group& group : groupsOf(response.get(), IPP_TAG_PRINTER)) {
        const std::string name = text(group, "printer-name");
        // A group without a name is passed over, as the name is the key by which the session
        // compares printers.
        if (!name.empty()) printers[name] = texts(find(group, "printer-state-reasons"));
    }
    return printers;
}

}  // namespace assistant::bridge
