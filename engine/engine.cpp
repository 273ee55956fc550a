// The HTML engine library; its parts live in the files beside this one.
