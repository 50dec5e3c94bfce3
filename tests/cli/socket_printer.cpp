// A stand-in for a network laser printer on its raw port: it listens on a free port
// of the loopback address, writes the port number into a file, and appends every
// byte each connection sends to the output file, until it is killed.
//   socket_printer OUTPUT PORT_FILE
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: socket_printer OUTPUT PORT_FILE\n");
        return 64;
    }
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 4) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("socket_printer");
        return 1;
    }
    // The port file appears whole: written beside and renamed.
    std::string portFile = argv[2];
    std::ofstream(portFile + ".new") << ntohs(address.sin_port) << '\n';
    std::rename((portFile + ".new").c_str(), portFile.c_str());

    for (;;) {
        int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        std::ofstream output(argv[1], std::ios::binary | std::ios::app);
        char buffer[65536];
        ssize_t n;
        while ((n = read(connection, buffer, sizeof buffer)) > 0)
            output.write(buffer, n);
        close(connection);
    }
}
