// The version text of the build: the nearest release tag (NN.NN), the number
// of commits since it and "g" with the abbreviated commit id, as in
// "01.00-12-g0123abc". The build writes the definition (version_lib.cc) from
// the source-control description of the checkout that was built.

#ifndef DORVEL_COMMON_VERSION_VERSION_LIB_H_
#define DORVEL_COMMON_VERSION_VERSION_LIB_H_

namespace dorvel::version {

extern const char* const version;

}  // namespace dorvel::version

#endif  // DORVEL_COMMON_VERSION_VERSION_LIB_H_
