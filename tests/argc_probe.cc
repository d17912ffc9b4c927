// Exits with the number of arguments it was started with, so a test can
// tell whether the kernel passes an empty argument vector on as it is or
// fills in an empty program path.
int main(int argc, char**) { return argc; }
