Corvane Valley Transportation Council
Transportation Improvement Program 2027-2032
Project Listings
