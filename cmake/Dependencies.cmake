# Every external dependency, from Debian packages only.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTSLIB REQUIRED IMPORTED_TARGET htslib)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)

# BLASR's common library: headers under pbseq/ and pbseq/libblasr/, plus serial HDF5.
find_path(BLASR_INCLUDE_DIR NAMES pbseq/libblasr/pbdata/FASTASequence.hpp)
find_path(HDF5_SERIAL_INCLUDE_DIR NAMES H5Cpp.h PATHS /usr/include/hdf5/serial NO_DEFAULT_PATH)
find_library(BLASR_LIBRARY blasr)
find_library(PBBAM_LIBRARY pbbam)
find_library(PBCOPPER_LIBRARY pbcopper)
if(BLASR_INCLUDE_DIR AND HDF5_SERIAL_INCLUDE_DIR AND BLASR_LIBRARY AND PBBAM_LIBRARY AND PBCOPPER_LIBRARY)
  add_library(blasr_common INTERFACE)
  # System includes keep the library's own warnings out of the build.
  target_include_directories(blasr_common SYSTEM INTERFACE
    ${BLASR_INCLUDE_DIR}/pbseq ${BLASR_INCLUDE_DIR}/pbseq/libblasr ${HDF5_SERIAL_INCLUDE_DIR})
  target_link_libraries(blasr_common INTERFACE
    ${BLASR_LIBRARY} ${PBBAM_LIBRARY} ${PBCOPPER_LIBRARY} PkgConfig::HTSLIB Threads::Threads)
else()
  message(FATAL_ERROR "BLASR common library not found: run scripts/install-deps.sh")
endif()
