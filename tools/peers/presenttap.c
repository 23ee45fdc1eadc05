/* LD_PRELOAD shim like frametap.c, for builds that present either through SDL_RenderPresent or straight to
 * the window surface (SDL_UpdateWindowSurface / SDL_UpdateWindowSurfaceRects, the software path): writes
 * "P t_ms" (CLOCK_MONOTONIC) per present to $FRAMETAP_OUT, the same first column frametap.c writes.
 * Build: gcc -O2 -shared -fPIC -o presenttap.so presenttap.c -ldl */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static FILE *out;
static void note(void) {
    if (!out) { const char *p = getenv("FRAMETAP_OUT"); out = fopen(p ? p : "presenttap.txt", "w"); setvbuf(out, NULL, _IOLBF, 0); }
    struct timespec t; clock_gettime(CLOCK_MONOTONIC, &t);
    fprintf(out, "P %.3f\n", t.tv_sec * 1e3 + t.tv_nsec / 1e6);
}
void SDL_RenderPresent(void *r) {
    static void (*real)(void *); if (!real) real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(r); note();
}
int SDL_UpdateWindowSurface(void *w) {
    static int (*real)(void *); if (!real) real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    int r = real(w); note(); return r;
}
int SDL_UpdateWindowSurfaceRects(void *w, const void *rects, int n) {
    static int (*real)(void *, const void *, int); if (!real) real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int r = real(w, rects, n); note(); return r;
}
