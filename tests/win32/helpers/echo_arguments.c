/* Writes the arguments it was started with, as the C runtime parsed them, one per
   line after its first argument, into the file that first argument names. */
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    FILE* out = fopen(argv[1], "wb");
    if (!out) return 3;
    for (int i = 2; i < argc; ++i) fprintf(out, "[%s]\n", argv[i]);
    fclose(out);
    return 0;
}
