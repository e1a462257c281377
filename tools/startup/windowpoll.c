/* Times a program's start-up to its first painted window.
 *
 *   label_windowpoll TITLE INTERVAL_MS TIMEOUT_MS PROGRAM [ARGS...]
 *
 * Starts PROGRAM and looks every INTERVAL_MS for a top-level window whose name starts with
 * TITLE that is mapped and painted (the corners of its top edge are no longer the black of
 * an unpainted window on a server started with -br: Qt gives its windows no background of
 * their own), prints the seconds from the start to that moment, then ends the program.
 * Exit 1 when the window did not show in time.
 * POLL_DEBUG=1 prints the pixels it looks at. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int titled(Display *d, Window w, const char *title)
{
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    int found = 0;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data) {
        found = strncmp((const char *)data, title, strlen(title)) == 0; /* the title may go on */
        XFree(data);
    }
    return found;
}

static int painted(Display *d, Window w, const XWindowAttributes *a)
{
    /* Two corners of the top edge: a dialog that opens over the window leaves them be. */
    const int points[2][2] = {{2, 2}, {a->width - 3, 2}};
    for (int i = 0; i < 2; ++i) {
        XImage *img = XGetImage(d, w, points[i][0], points[i][1], 1, 1, AllPlanes, ZPixmap);
        if (!img)
            return 0;
        const unsigned long pixel = XGetPixel(img, 0, 0);
        if (getenv("POLL_DEBUG"))
            fprintf(stderr, "pixel %d,%d = %06lx\n", points[i][0], points[i][1], pixel);
        XDestroyImage(img);
        if (pixel == 0)
            return 0;
    }
    return 1;
}

/* The window named `title` below `w`, if one is mapped and painted. */
static int shown(Display *d, Window w, const char *title, int depth)
{
    if (titled(d, w, title)) {
        XWindowAttributes a;
        return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && painted(d, w, &a);
    }
    if (depth > 2)
        return 0;
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    int hit = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !hit; ++i)
            hit = shown(d, children[i], title, depth + 1);
        if (children)
            XFree(children);
    }
    return hit;
}

static int ignoreErrors(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0; /* a window may go away between listing and looking */
}

int main(int argc, char **argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: %s TITLE INTERVAL_MS TIMEOUT_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const char *title = argv[1];
    const long interval = atol(argv[2]), timeout = atol(argv[3]);
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    int result = 1;
    const struct timespec pause = {interval / 1000, (interval % 1000) * 1000000L};
    while ((now() - start) * 1000 < (double)timeout) {
        if (shown(d, DefaultRootWindow(d), title, 0)) {
            printf("%.3f\n", now() - start);
            result = 0;
            break;
        }
        if (waitpid(child, NULL, WNOHANG) == child) {
            fprintf(stderr, "the program ended before its window showed\n");
            return 1;
        }
        nanosleep(&pause, NULL);
    }
    if (result)
        fprintf(stderr, "no window \"%s\" within %ld ms\n", title, timeout);
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(d);
    return result;
}
