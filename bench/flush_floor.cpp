// The cost floor of a table flushed row by row: writes N rows of alnscore's shape
// through a stream that is flushed after every row.
//   flush_floor out.txt N
#include <cstdlib>
#include <fstream>

int main(int argc, char **argv) {
    if (argc != 3) return 1;
    std::ofstream out(argv[1]);
    long n = std::atol(argv[2]);
    for (long i = 0; i < n; i++) out << "chr1\t12345678\t12356789\t11000\t11010\t0.998183\n" << std::flush;
    return out ? 0 : 1;
}
