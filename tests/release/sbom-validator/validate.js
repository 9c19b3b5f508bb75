// node validate.js FILE.cdx.json: validates FILE against the CycloneDX 1.5 JSON schema
// with the CycloneDX project's own validator; exits 1 with the errors when it fails.
'use strict';
const fs = require('fs');
const CDX = require('@cyclonedx/cyclonedx-library');

const text = fs.readFileSync(process.argv[2], 'utf8');
// The library names the format's versions by their number.
const validator = new CDX.Validation.JsonStrictValidator('1.5');
validator.validate(text).then(
  (errors) => {
    if (errors === null) {
      console.log(`${process.argv[2]}: valid CycloneDX 1.5`);
    } else {
      console.error(`${process.argv[2]}: not valid CycloneDX 1.5:\n${JSON.stringify(errors, null, 2)}`);
      process.exit(1);
    }
  },
  (err) => {
    console.error(`cannot validate: ${err}`);
    process.exit(2);
  });
