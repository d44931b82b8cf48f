/* The plain program a command-line filter pass is measured against: every
 * 5-number combination of 1..69 in order, those whose numbers add up to
 * 175 written to the file named by the first argument, one per line as
 * "a;b;c;d;e" with CR LF. Nothing else: no archive, no table, no atomic
 * replace.
 *
 *   PlainFullSetSums out.lcv */
#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: PlainFullSetSums FILE\n");
        return 2;
    }
    FILE* out = fopen(argv[1], "wb");
    if (!out) {
        perror(argv[1]);
        return 1;
    }
    static char buffer[1 << 20];
    setvbuf(out, buffer, _IOFBF, sizeof buffer);
    long kept = 0;
    for (int a = 1; a <= 65; ++a)
        for (int b = a + 1; b <= 66; ++b)
            for (int c = b + 1; c <= 67; ++c)
                for (int d = c + 1; d <= 68; ++d)
                    for (int e = d + 1; e <= 69; ++e)
                        if (a + b + c + d + e == 175) {
                            fprintf(out, "%d;%d;%d;%d;%d\r\n", a, b, c, d, e);
                            ++kept;
                        }
    if (fclose(out) != 0) {
        perror(argv[1]);
        return 1;
    }
    printf("%ld\n", kept);
    return 0;
}
