/* The yardstick for the bridge: the same pull subscription and the same poll
   every 250 ms, with nothing else. It starts the program named by its one
   argument on every batch of events, without looking at any printer. */
#include <cups/cups.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

/* Builds a message addressed to the server's root rather than to one queue. cupsDoRequest frees
   the request it is given, so the callers delete only the responses. */
static ipp_t* request(ipp_op_t operation) {
    ipp_t* message = ippNewRequest(operation);
    ippAddString(message, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", NULL, "ipp://localhost/");
    ippAddString(message, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", NULL, cupsUser());
    return message;
}

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    static const char* const events[] = {"printer-state-changed", "printer-added", "printer-deleted",
                                         "server-restarted"};
    http_t* http = httpConnect2(cupsServer(), ippPort(), NULL, AF_UNSPEC, cupsEncryption(), 1, 5000, NULL);
    if (!http) return 1;
    ipp_t* create = request(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
    ippAddStrings(create, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", 4, NULL, events);
    ippAddString(create, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", NULL, "ippget");
    /* The lease counts in seconds: 300 asks for five minutes of events, and the loop below sends
       no renewal. */
    ippAddInteger(create, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", 300);
    ipp_t* created = cupsDoRequest(http, create, "/");
    /* A missing response and an error response without an id both end in exit code 1. */
    ipp_attribute_t* id = created ? ippFindAttribute(created, "notify-subscription-id", IPP_TAG_INTEGER) : NULL;
    if (!id) return 1;
    const int subscription = ippGetInteger(id, 0);
    ippDelete(created);
    int next = 1;
    for (;;) {
        ipp_t* get = request(IPP_OP_GET_NOTIFICATIONS);
        ippAddInteger(get, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", subscription);
        /* Asks for events from this number on. After events 1, 2 and 3 have arrived, next is 4, so
           none of them starts the program a second time. */
        ippAddInteger(get, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", next);
        ipp_t* got = cupsDoRequest(http, get, "/");
        int fresh = 0;
        for (ipp_attribute_t* a = got ? ippFindAttribute(got, "notify-sequence-number", IPP_TAG_INTEGER) : NULL; a;
             a = ippFindNextAttribute(got, "notify-sequence-number", IPP_TAG_INTEGER)) {
            next = ippGetInteger(a, 0) + 1;
            fresh = 1;
        }
        ippDelete(got);
        if (fresh) {
            char* child[] = {argv[1], "+event", NULL};
            pid_t pid;
            /* Waiting for the child holds up the poll, so events that arrive meanwhile come as one
               batch in the next response. A failed spawn is not retried, because next has already
               moved on. */
            if (posix_spawn(&pid, argv[1], NULL, NULL, child, environ) == 0) waitpid(pid, NULL, 0);
        }
        const struct timespec pause = {0, 250 * 1000000L};
        nanosleep(&pause, NULL);
    }
}
