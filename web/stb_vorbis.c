/* The Ogg Vorbis decoder's implementation, compiled into the web build (natively the Debian
   library provides it). */
#include <stb/stb_vorbis.h>
