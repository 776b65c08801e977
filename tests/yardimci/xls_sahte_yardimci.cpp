// Stands in for the workbook reader's helper process (`kasavero --xls-oku <path> <sheet>`) and
// fails in the way the workbook's file name asks: the reading side must survive each of them.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char **argv)
{
    if (argc != 4 || std::strcmp(argv[1], "--xls-oku") != 0)
        return 2;
    std::string ad = argv[2];
    ad = ad.substr(ad.find_last_of('/') + 1);
    ad = ad.substr(0, ad.find('.'));

    if (ad == "coker") {
        std::raise(SIGSEGV);
    } else if (ad == "asili") {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    } else if (ad == "islemci") {
        volatile unsigned long n = 0;
        for (;;)
            ++n;
    } else if (ad == "bellek") {
        // Far beyond the helper's address-space limit: must fail there.
        const size_t boyut = size_t(3) << 30;
        char *p = static_cast<char *>(std::malloc(boyut));
        if (!p)
            return 3;
        for (size_t i = 0; i < boyut; i += 4096)
            p[i] = 1;
        std::printf("{\"basliklar\":[\"sinirsiz\"],\"satirlar\":[]}");
        return 0;
    } else if (ad == "cop") {
        std::printf("\x01\x02 bu bir JSON değil");
    } else if (ad == "genislik") {
        std::printf("{\"basliklar\":[\"Ad\",\"Tel\"],\"satirlar\":[[\"Ali\",\"05321234567\"],[\"tek\"]]}");
    } else if (ad == "hatakodu") {
        std::printf("{\"hata\":\"Excel yerine bunu göster\"}");
    } else if (ad == "sonsuz") {
        for (;;)
            std::fputs("[\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"],", stdout);
    } else if (ad == "cikiskodu") {
        std::printf("{\"basliklar\":[],\"satirlar\":[]}");
        return 7;
    } else if (ad == "dogru") {
        std::printf("{\"basliklar\":[\"Ad\",\"Tel\"],\"satirlar\":[[\"Ali\",\"05321234567\"]]}");
    }
    return 0;
}
