// Writes the capacity-size data set: make_capacity_data OUTPUT_DIR DEMO_DIR
#include <exception>
#include <iostream>

#include "capacity_data.h"
#include "model/data_error.h"

// Hands both directories to the data set writer and turns a standard exception into a message and
// a failing exit status.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_capacity_data OUTPUT_DIR DEMO_DIR\n";
        // Differs from the 1 of a failed write, so scripts can tell them apart.
        return 64;
    }
    try {
        tip::bench::writeCapacityDataSet(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
