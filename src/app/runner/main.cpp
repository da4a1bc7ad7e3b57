#include <cstdio>
int main() { std::puts("runner"); return 0; }
